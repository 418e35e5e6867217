/*
 * Implements the dialog seam with Qt. Every message and question goes through one helper, which
 * builds an application-modal box with plain text and German captions and maps the pressed
 * button's role back to a bool or an Antwort. Both file commands build one filter string from the
 * given file types and return the first selected path, or nothing when the dialog is cancelled.
 * Each dialog is parented to the window active at that moment. Date and time come from the local
 * clock.
 */
#include "ui/qt_dialoge.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace {

// With no active window, Qt returns null and the dialog has no parent.
QWidget* eltern() { return QApplication::activeWindow(); }

// Shows a message box with plain text (a task name like "<b>x" appears as
// typed) and German button captions; returns the role of the pressed button.
QMessageBox::ButtonRole zeigen(QMessageBox::Icon symbol, const QString& titel, const QString& text,
                               const std::vector<std::pair<QString, QMessageBox::ButtonRole>>& knoepfe) {
    QMessageBox box(symbol, titel, text, QMessageBox::NoButton, eltern());
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    QPushButton* abbrechen = nullptr;
    for (const auto& [beschriftung, rolle] : knoepfe) {
        QPushButton* knopf = box.addButton(beschriftung, rolle);
        // The RejectRole button also becomes the escape button, so Esc counts as Abbrechen; with
        // several reject buttons the last one added wins.
        if (rolle == QMessageBox::RejectRole) abbrechen = knopf;
    }
    if (abbrechen) box.setEscapeButton(abbrechen);
    box.exec();
    QAbstractButton* gedrueckt = box.clickedButton();
    // A box closed without any button click counts as a rejection. frage_ja_nein reads that as No,
    // and the three-way question reads it as Abbrechen.
    return gedrueckt ? box.buttonRole(gedrueckt) : QMessageBox::RejectRole;
}

QString filter(const std::vector<Dateityp>& typen) {
    QStringList teile;
    for (const Dateityp& t : typen) {
        // Example: a type named "Alle" with the pattern "*.*" yields the entry "Alle (*)".
        QString muster = t.muster == QLatin1String("*.*") ? QStringLiteral("*") : t.muster;
        teile << QStringLiteral("%1 (%2)").arg(t.name, muster);
    }
    // Qt separates filter entries with ";;".
    return teile.join(QStringLiteral(";;"));
}

}  // namespace

void QtDialoge::info(const QString& titel, const QString& text) {
    zeigen(QMessageBox::Information, titel, text, {{QStringLiteral("OK"), QMessageBox::AcceptRole}});
}

void QtDialoge::warnung(const QString& titel, const QString& text) {
    zeigen(QMessageBox::Warning, titel, text, {{QStringLiteral("OK"), QMessageBox::AcceptRole}});
}

void QtDialoge::fehler(const QString& titel, const QString& text) {
    zeigen(QMessageBox::Critical, titel, text, {{QStringLiteral("OK"), QMessageBox::AcceptRole}});
}

bool QtDialoge::frage_ja_nein(const QString& titel, const QString& text) {
    return zeigen(QMessageBox::Question, titel, text,
                  {{QStringLiteral("Ja"), QMessageBox::YesRole},
                   {QStringLiteral("Nein"), QMessageBox::NoRole}}) == QMessageBox::YesRole;
}

Antwort QtDialoge::frage_ja_nein_abbrechen(const QString& titel, const QString& text) {
    switch (zeigen(QMessageBox::Question, titel, text,
                   {{QStringLiteral("Ja"), QMessageBox::YesRole},
                    {QStringLiteral("Nein"), QMessageBox::NoRole},
                    {QStringLiteral("Abbrechen"), QMessageBox::RejectRole}})) {
    case QMessageBox::YesRole:
        return Antwort::Ja;
    case QMessageBox::NoRole:
        return Antwort::Nein;
    // Any other role, including a box closed without a click, ends as Abbrechen.
    default:
        return Antwort::Abbrechen;
    }
}

std::optional<QString> QtDialoge::datei_oeffnen(const QString& titel, const std::vector<Dateityp>& typen) {
    QFileDialog dialog(eltern(), titel, QString(), filter(typen));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // Cancel and an empty selection both yield nothing.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().front();
}

std::optional<QString> QtDialoge::datei_speichern(const QString& titel, const std::vector<Dateityp>& typen,
                                                  const QString& standard_endung,
                                                  const QString& anfangsname) {
    QFileDialog dialog(eltern(), titel, QString(), filter(typen));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    QString endung = standard_endung;
    // Qt takes the suffix without its dot, so ".csv" becomes "csv". The suffix is appended when
    // the typed name has none.
    if (endung.startsWith(QLatin1Char('.'))) endung.remove(0, 1);
    dialog.setDefaultSuffix(endung);
    // Preselects the proposed file name in the dialog.
    dialog.selectFile(anfangsname);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().front();
}

QDate QtDialoge::heute() { return QDate::currentDate(); }

QDateTime QtDialoge::jetzt() { return QDateTime::currentDateTime(); }
