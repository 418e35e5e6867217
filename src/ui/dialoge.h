#pragma once
// Everything that waits for the user or reads the clock goes through this
// interface: message boxes, questions, file dialogs, today's date and the
// time of day. The program uses QtDialoge; tests answer from a script.
#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

enum class Antwort { Ja, Nein, Abbrechen };

// One entry of a file dialog's type list, e.g. {"PNG-Dateien", "*.png"}.
struct Dateityp {
    QString name;
    QString muster;
};

class Dialoge {
public:
    virtual ~Dialoge() = default;

    virtual void info(const QString& titel, const QString& text) = 0;
    virtual void warnung(const QString& titel, const QString& text) = 0;
    virtual void fehler(const QString& titel, const QString& text) = 0;
    virtual bool frage_ja_nein(const QString& titel, const QString& text) = 0;
    virtual Antwort frage_ja_nein_abbrechen(const QString& titel, const QString& text) = 0;

    // The chosen path, or nothing when the dialog was cancelled.
    virtual std::optional<QString> datei_oeffnen(const QString& titel,
                                                 const std::vector<Dateityp>& typen) = 0;
    // `standard_endung` (".gantt") is added to a name typed without one.
    virtual std::optional<QString> datei_speichern(const QString& titel,
                                                   const std::vector<Dateityp>& typen,
                                                   const QString& standard_endung,
                                                   const QString& anfangsname) = 0;

    virtual QDate heute() = 0;
    virtual QDateTime jetzt() = 0;
};
