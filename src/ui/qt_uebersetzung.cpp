/*
 * Installs Qt's German base translation once per application. The translator carries an object
 * name, so a repeated call finds it among the application's children and returns at once.
 */
#include "ui/qt_uebersetzung.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <iostream>

bool qt_uebersetzung_laden() {
    QCoreApplication* app = QCoreApplication::instance();
    // Without an application object there is nothing to install into.
    if (!app) return false;
    const QString name = QStringLiteral("qtbase_de");
    if (app->findChild<QTranslator*>(name, Qt::FindDirectChildrenOnly)) return true;

    // Owned by the application, so it lives as long as the texts are used.
    auto* uebersetzer = new QTranslator(app);
    uebersetzer->setObjectName(name);
    const QString ordner = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!uebersetzer->load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"),
                           QStringLiteral("_"), ordner)
        || !QCoreApplication::installTranslator(uebersetzer)) {
        // After a failed load or install, the translator is deleted, so no half-set-up object
        // stays behind as a child of the application.
        delete uebersetzer;
        std::cerr << "Qt-Übersetzung nicht geladen (qtbase_de.qm in " << ordner.toStdString()
                  << "); Qt-eigene Texte bleiben englisch." << std::endl;
        return false;
    }
    return true;
}
