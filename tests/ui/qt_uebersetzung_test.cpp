#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "ui/qt_uebersetzung.h"

namespace {

// Qt's own dialogs speak German once the translation is loaded, whatever the
// machine's locale: the captions of a real file dialog as Qt builds it, and
// the question Qt asks before a file is overwritten.
TEST(QtUebersetzung, DateidialogUndUeberschreibfrageDeutsch) {
    ASSERT_TRUE(qt_uebersetzung_laden());

    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    QFileDialog dialog(nullptr, QStringLiteral("Projekt speichern"), ordner.path());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    auto* suchen_in = dialog.findChild<QLabel*>(QStringLiteral("lookInLabel"));
    auto* dateiname = dialog.findChild<QLabel*>(QStringLiteral("fileNameLabel"));
    auto* knoepfe = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    ASSERT_NE(suchen_in, nullptr);
    ASSERT_NE(dateiname, nullptr);
    ASSERT_NE(knoepfe, nullptr);
    EXPECT_EQ(suchen_in->text().toStdString(), "Suchen in:");
    EXPECT_EQ(dateiname->text().toStdString(), "Datei&name:");
    ASSERT_NE(knoepfe->button(QDialogButtonBox::Save), nullptr);
    ASSERT_NE(knoepfe->button(QDialogButtonBox::Cancel), nullptr);
    EXPECT_EQ(knoepfe->button(QDialogButtonBox::Save)->text().toStdString(), "S&peichern");
    EXPECT_EQ(knoepfe->button(QDialogButtonBox::Cancel)->text().toStdString(), "Abbrechen");

    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "%1 already exists.\nDo you want to replace it?")
                  .toStdString(),
              "Die Datei %1 existiert bereits.\nSoll sie überschrieben werden?");
}

}  // namespace
