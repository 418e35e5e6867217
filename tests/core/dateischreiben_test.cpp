// Saving on a full disk. Every command that writes a file the user chose
// shows its error box with the system's reason, never its success box; an
// existing target keeps its bytes, a new one is not created, no temporary
// file is left behind, and the project still counts as unsaved.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/dateischreiben.h"
#include "core/fehler.h"
#include "hilfen.h"

namespace {

QStringList eintraege() {
    return QDir::current().entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

QByteArray lesen(const QString& pfad) {
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

class VolleFestplatte : public MitTaktora {
protected:
    static void uebersicht_speichern() {
        QWidget* f = fenster(QStringLiteral("Projekt anzeigen"));
        ASSERT_NE(f, nullptr);
        for (QPushButton* k : f->findChildren<QPushButton*>()) {
            if (k->text() == QStringLiteral(" Projekt speichern ")) {
                k->click();
                return;
            }
        }
        FAIL() << "Knopf \" Projekt speichern \" fehlt";
    }
};

TEST_F(VolleFestplatte, SpeichernMeldetFehlerUndLaesstZielStehen) {
    struct Schreiber {
        const char* name;
        QString datei;
        std::function<void()> befehl;
        std::string fehleranfang;
        bool pfad_vor_grund;  // the PNG writer names the file before the reason
    };
    const std::vector<Schreiber> schreiber{
        {"Projektdatei", QStringLiteral("projekt.gantt"), [this] { menue("projektdatei_speichern"); },
         "Projektdatei konnte nicht gespeichert werden:\n", false},
        {"Projektübersicht", QStringLiteral("uebersicht.txt"), [] { uebersicht_speichern(); },
         "Die Projektübersicht konnte nicht gespeichert werden:\n", false},
        {"Gantt-PNG", QStringLiteral("gantt.png"), [this] { menue("diagramm_speichern"); },
         "PNG-Export fehlgeschlagen:\n", true},
    };
    const QByteArray alter_inhalt("alter Inhalt\n");
    const std::string grund = qt_error_string(EFBIG).toStdString();
    menue("projektdatei_viewer_anzeigen");

    for (const Schreiber& s : schreiber) {
        // A save with room to spare gives the file's size.
        const QString probe = pfad(QStringLiteral("probe_") + s.datei);
        dialoge.datei(probe);
        s.befehl();
        ASSERT_EQ(dialoge.letzte().art, "info") << s.name;
        const qint64 groesse = QFileInfo(probe).size();
        ASSERT_GT(groesse, 0) << s.name;
        ASSERT_TRUE(QFile::remove(probe));

        struct Platte {
            const char* name;
            std::uint64_t noch_frei;
        };
        // Full from the start, full halfway, or full just before the last
        // byte: then the writer is done and only the end of the file, still
        // buffered, does not land.
        const auto n = static_cast<std::uint64_t>(groesse);
        for (const Platte& platte :
             {Platte{"voll", 0}, Platte{"halb voll", n / 2}, Platte{"ohne letztes Byte", n - 1}}) {
            for (const bool vorhanden : {true, false}) {
                SCOPED_TRACE(std::string(s.name) + ", Platte " + platte.name +
                             (vorhanden ? ", Datei vorhanden" : ", neue Datei"));
                const QString ziel = pfad((vorhanden ? QStringLiteral("alt_") : QStringLiteral("neu_")) + s.datei);
                if (vorhanden) {
                    QFile f(ziel);
                    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                    ASSERT_EQ(f.write(alter_inhalt), alter_inhalt.size());
                }
                app->projekt.datei_geaendert = true;
                dialoge.meldungen.clear();
                const QStringList vorher = eintraege();
                dialoge.datei(ziel);
                {
                    VollePlatte voll(platte.noch_frei);
                    s.befehl();
                }

                EXPECT_TRUE(dialoge.nur("info").empty());
                const std::vector<Meldung> fehler = dialoge.nur("fehler");
                EXPECT_EQ(fehler.size(), 1u);
                const Meldung m = fehler.empty() ? Meldung{} : fehler[0];
                EXPECT_EQ(m.titel, "Fehler");
                const std::string ort = s.pfad_vor_grund ? QDir::toNativeSeparators(ziel).toStdString() + ": " : "";
                EXPECT_EQ(m.text, s.fehleranfang + ort + grund);
                EXPECT_EQ(eintraege(), vorher);  // no temporary file, no new target
                if (vorhanden) {
                    EXPECT_EQ(lesen(ziel), alter_inhalt);
                    ASSERT_TRUE(QFile::remove(ziel));
                }
                EXPECT_TRUE(app->projekt.datei_geaendert);
            }
        }
    }
}

// Contents larger than the write buffer go to the disk in one write that
// may land only partly; the rest must not go missing without an error.
using Dateischreiben = InTempVerzeichnis;

TEST_F(Dateischreiben, GrosserInhaltGanzOderGarNicht) {
    QByteArray inhalt;
    for (int i = 0; inhalt.size() < 100'000; ++i) inhalt += QByteArray::number(i) + ' ';
    const QString ziel = pfad(QStringLiteral("gross.bin"));
    const QByteArray alter_inhalt("alter Inhalt\n");
    const auto n = static_cast<std::uint64_t>(inhalt.size());
    for (const std::uint64_t noch_frei : {std::uint64_t{0}, n / 2, n - 1}) {
        SCOPED_TRACE(noch_frei);
        {
            QFile f(ziel);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            ASSERT_EQ(f.write(alter_inhalt), alter_inhalt.size());
        }
        const QStringList vorher = eintraege();
        std::string fehler;
        {
            VollePlatte voll(noch_frei);
            try {
                datei_sicher_schreiben(ziel, inhalt);
            } catch (const Fehler& e) {
                fehler = e.what();
            }
        }
        EXPECT_EQ(fehler, qt_error_string(EFBIG).toStdString());
        EXPECT_EQ(eintraege(), vorher);
        EXPECT_EQ(lesen(ziel), alter_inhalt);
    }
    {
        VollePlatte platz(n);
        datei_sicher_schreiben(ziel, inhalt);
    }
    EXPECT_EQ(lesen(ziel), inhalt);
}

}  // namespace
