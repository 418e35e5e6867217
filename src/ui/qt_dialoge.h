#pragma once
#include "ui/dialoge.h"

// The seam for the running program: Qt message boxes and file dialogs,
// modal to the active window, and the local clock.
class QtDialoge : public Dialoge {
public:
    void info(const QString& titel, const QString& text) override;
    void warnung(const QString& titel, const QString& text) override;
    void fehler(const QString& titel, const QString& text) override;
    bool frage_ja_nein(const QString& titel, const QString& text) override;
    Antwort frage_ja_nein_abbrechen(const QString& titel, const QString& text) override;
    std::optional<QString> datei_oeffnen(const QString& titel, const std::vector<Dateityp>& typen) override;
    std::optional<QString> datei_speichern(const QString& titel, const std::vector<Dateityp>& typen,
                                           const QString& standard_endung,
                                           const QString& anfangsname) override;
    QDate heute() override;
    QDateTime jetzt() override;
};
