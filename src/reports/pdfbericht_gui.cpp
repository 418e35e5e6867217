/*
 * Lays out and writes the PDF project report. The sections (first page with status and key
 * figures, task list, resource analysis, baseline, chart pages) flow through a Textfluss into a
 * satz::Seitensatz sized to the page frame, which breaks them into pages. pdf_erzeugen then paints
 * each page with logo and footer through a QPdfWriter into memory and corrects the page size, and
 * projektbericht_pdf_schreiben stores the bytes through a QSaveFile. All sections read one
 * Berichtsdaten whose calendar dates are computed once per task.
 */
#include "reports/pdfbericht_gui.h"

#include <QBuffer>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QImageReader>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <algorithm>
#include <vector>

#include "controlling/baseline.h"
#include "controlling/ressourcen.h"
#include "core/dateischreiben.h"
#include "core/fehler.h"
#include "core/konvertierung.h"
#include "core/projekt.h"
#include "core/projektkalender.h"
#include "core/vorgangstermine.h"
#include "core/zahlformat.h"
#include "reports/kennzahlen.h"
#include "reports/seitensatz_gui.h"

namespace {

// Page and frame of landscape A4 with margins of 1.2 cm on every side.
constexpr double SEITENBREITE = Masse::cm(29.7);
constexpr double SEITENHOEHE = Masse::cm(21.0);
constexpr double RAND = Masse::cm(1.2);
// The layout works in this frame; pages are painted shifted by RAND, so the content sits inside
// the margins: 29.7 - 2.4 = 27.3 cm wide and 21.0 - 2.4 = 18.6 cm high.
constexpr double RAHMENBREITE = SEITENBREITE - 2 * RAND;
constexpr double RAHMENHOEHE = SEITENHOEHE - 2 * RAND;

const QString TITEL = QStringLiteral("Pelu Taktora - Projektbericht mit Ressourcenanalyse");
const QString FUSSNOTIZ = QStringLiteral("Pelu Taktora - Projektbericht, nur für den internen Gebrauch");

using satz::Stil;
using satz::Tabelle;
using satz::Zelle;

const Stil NORMAL{10, 12, false, Qt::AlignLeft, 0, 0};
const Stil TITELSTIL{18, 22, true, Qt::AlignHCenter, 0, 6};
const Stil UEBERSCHRIFT{14, 18, true, Qt::AlignLeft, 6, 6};

Zelle z(QString text) { return {std::move(text)}; }
// The std::string overloads go through qs, so section code can pass project texts without
// converting them first.
Zelle z(const std::string& text) { return {qs(text)}; }
Zelle a(QString text) { return {std::move(text), true}; }
Zelle a(const std::string& text) { return {qs(text), true}; }

// The flow of the report in its own terms: styles by name and spaces and
// sizes in centimetres.
class Textfluss {
public:
    // Holds the Seitensatz by reference, so it must outlive the flow, as it does in
    // projektbericht_pdf_schreiben where both are locals of one scope.
    explicit Textfluss(satz::Seitensatz& satz) : m_satz(satz) {}
    void absatz(const QString& text, const Stil& stil = NORMAL) { m_satz.absatz(text, stil); }
    void ueberschrift(const QString& text) { absatz(text, UEBERSCHRIFT); }
    // Spaces and image sizes are given in centimetres and converted through Masse::cm here, so the
    // sections never deal in device units.
    void abstand(double cm) { m_satz.abstand(Masse::cm(cm)); }
    void seitenumbruch() { m_satz.seitenumbruch(); }
    void tabelle(const Tabelle& t) { m_satz.tabelle(t); }
    void bild(QImage bild, double breite_cm, double hoehe_cm) {
        m_satz.bild(std::move(bild), QSizeF(Masse::cm(breite_cm), Masse::cm(hoehe_cm)));
    }

private:
    satz::Seitensatz& m_satz;
};

// Puts the separator only between texts: {"A","B","C"} gives "A, B, C", one text gives it alone,
// and none gives the empty text that erste_seite tests for.
QString verbunden(const std::vector<std::string>& texte, const char* trenner = ", ") {
    QString ergebnis;
    for (std::size_t i = 0; i < texte.size(); ++i) {
        if (i) ergebnis += QString::fromUtf8(trenner);
        ergebnis += qs(texte[i]);
    }
    return ergebnis;
}

QString zahl(std::int64_t wert) { return QString::number(wert); }

// Lifts the image readers' allocation limit, which guards against images of
// unknown origin, for as long as it lives. The limit holds for every reader
// of the process, so the old value is put back on every way out.
class OhneBildgrenze {
public:
    // For QImageReader an allocation limit of 0 means no limit at all.
    OhneBildgrenze() { QImageReader::setAllocationLimit(0); }
    ~OhneBildgrenze() { QImageReader::setAllocationLimit(m_alt); }
    OhneBildgrenze(const OhneBildgrenze&) = delete;
    OhneBildgrenze& operator=(const OhneBildgrenze&) = delete;

private:
    // Captured before the constructor body sets 0, because members are initialised first; the
    // destructor restores exactly this value.
    const int m_alt = QImageReader::allocationLimit();
};

// The chart image of a section: nothing when the chart wrote no file; a file
// that does not read as an image fails the report. The charts were drawn for
// this report whatever their size, so they alone are read without the
// allocation limit; every other image, the logo's included, keeps it.
std::optional<QImage> diagrammbild(const QString& pfad) {
    // An empty path or a file that does not exist gives nullopt, so diagrammseite can print its
    // substitute text instead of failing.
    if (pfad.isEmpty() || !QFileInfo::exists(pfad)) return std::nullopt;
    QImageReader leser(pfad);
    QImage bild;
    {
        const OhneBildgrenze ohne_grenze;
        bild = leser.read();
    }
    // errorString comes from the same reader after read, so the message carries the reader's own
    // reason.
    if (bild.isNull())
        throw Fehler("Das Diagrammbild '" + utf8(QFileInfo(pfad).fileName()) +
                     "' kann nicht gelesen werden: " + utf8(leser.errorString()));
    return bild;
}

// Holds only references to the caller's objects and lives no longer than
// projektbericht_pdf_schreiben, which owns termine and kalenderdaten.
struct Berichtsdaten {
    const Projekt& projekt;
    const Kennzahlen& kennzahlen;
    const Berichtsrahmen& rahmen;
    const Terminrechner& termine;
    const std::vector<Kalenderdaten>& kalenderdaten;  // per task, in list order
    QString zeitpunkt;
};

// A table of key figures and their values, centred in their rows.
Tabelle kennzahltabelle(std::vector<std::vector<Zelle>> zeilen) {
    return {{8, 12}, {QStringLiteral("Kennzahl"), QStringLiteral("Wert")}, std::move(zeilen), 10, Qt::AlignVCenter};
}

void erste_seite(Textfluss& fluss, const Berichtsdaten& d) {
    const Projekt& p = d.projekt;
    const Kennzahlen& k = d.kennzahlen;
    // Today is taken from the report's creation time rather than read again, so the status and the
    // "Heute" row agree with the printed time stamp.
    const Projektstatus status = projektstatus_ermitteln(d.kalenderdaten, d.rahmen.erstellt.date());

    fluss.absatz(TITEL, TITELSTIL);
    fluss.abstand(0.3);
    fluss.absatz(QStringLiteral("Version: ") + qs(d.rahmen.externe_version));
    fluss.absatz(QStringLiteral("Erstellt am: ") + d.zeitpunkt);
    fluss.abstand(0.6);

    fluss.ueberschrift(QStringLiteral("Projektstatus"));
    // Only the label of the status row is set bold, so it stands out among the otherwise plain
    // rows.
    Zelle status_kennzahl = z(QStringLiteral("Status"));
    status_kennzahl.fett = true;
    fluss.tabelle(kennzahltabelle({{z(QStringLiteral("Heute")), z(datum_text(d.rahmen.erstellt.date()))},
                                   {z(QStringLiteral("Projektstart laut Kalender")), z(status.start_text)},
                                   {z(QStringLiteral("Projektende laut Kalender")), z(status.ende_text)},
                                   {status_kennzahl, z(status.status)}}));
    fluss.abstand(0.6);

    fluss.ueberschrift(QStringLiteral("Projektkennzahlen"));
    fluss.tabelle(kennzahltabelle(
        {{z(QStringLiteral("Anzahl Vorgänge")), z(zahl(k.anzahl_vorgaenge))},
         {z(QStringLiteral("Anzahl Meilensteine")), z(zahl(k.anzahl_meilensteine))},
         {z(QStringLiteral("Anzahl Ressourcen")), z(zahl(k.anzahl_ressourcen))},
         {z(QStringLiteral("Projektdauer")), z(zahl(k.projektdauer) + QStringLiteral(" Arbeitstage"))},
         {z(QStringLiteral("Kritische Vorgänge")), z(zahl(k.anzahl_kritische_vorgaenge))}}));
    fluss.abstand(0.6);

    QString freie_tage = verbunden(p.projektkalender_freie_tage);
    // An empty list of free days joins to the empty text, which is replaced by a sentence so the
    // cell never stays blank.
    if (freie_tage.isEmpty()) freie_tage = QStringLiteral("Keine freien Tage eingetragen");
    fluss.ueberschrift(QStringLiteral("Projektkalender"));
    fluss.tabelle({{8, 16},
                   {QStringLiteral("Eintrag"), QStringLiteral("Wert")},
                   {{z(QStringLiteral("Projektstartdatum")), z(p.projektkalender_startdatum)},
                    {z(QStringLiteral("Arbeitstage")), a(projektkalender_arbeitstage_text(p))},
                    {z(QStringLiteral("Freie Tage / Feiertage")), a(freie_tage)}}});
    fluss.abstand(0.6);

    fluss.ueberschrift(QStringLiteral("Kritischer Pfad"));
    // The critical path is printed as a chain of names joined by arrows, e.g. A → B → C, in the
    // order kritischer_pfad_namen gave them.
    fluss.absatz(k.kritische_vorgaenge.empty() ? QStringLiteral("Kein kritischer Pfad berechnet.")
                                               : verbunden(k.kritische_vorgaenge, " \u2192 "));
}

void vorgangsliste(Textfluss& fluss, const Berichtsdaten& d) {
    // Every section after the first starts with a page break, so the section order is also the
    // page order.
    fluss.seitenumbruch();
    fluss.ueberschrift(QStringLiteral("Vorgangsliste mit Kalenderdaten"));
    Tabelle t{{1.1, 5.5, 1.4, 1.8, 1.2, 1.6, 2.4, 2.4, 6.8},
              {QStringLiteral("ID"), QStringLiteral("Vorgang"), QStringLiteral("Start"), QStringLiteral("Auto-Start"),
               QStringLiteral("Dauer"), QStringLiteral("Fertig %"), QStringLiteral("Startdatum"),
               QStringLiteral("Enddatum"), QStringLiteral("Ressourcen")},
              {},
              8};
    t.zeilen.reserve(d.projekt.vorgaenge.size());
    // Index i pairs each task with kalenderdaten[i]; this holds because both come from the same
    // task list in the same order.
    for (std::size_t i = 0; i < d.projekt.vorgaenge.size(); ++i) {
        const Vorgangssatz& v = d.projekt.vorgaenge[i];
        // The ID column prints the position in the list counted from 1, not a stored task id.
        const std::size_t nummer = i + 1;
        const std::string name = als_text(vorgang_pflichtfeld(v, "name", i));
        const std::string start = als_text(vorgang_pflichtfeld(v, "start", i));
        const std::string dauer = als_text(vorgang_pflichtfeld(v, "dauer", i));
        std::vector<std::string> ressourcen;
        // Resource entries are printed as they are, untrimmed, unlike the analysis, which trims
        // them and drops empty names.
        for (const Json& r : ressourcen_eintraege(v)) ressourcen.push_back(als_text(r));
        // The Start column shows the stored start as written, the Auto-Start column the start that
        // the Terminrechner derives for the task.
        t.zeilen.push_back({z(zahl(static_cast<std::int64_t>(nummer))), a(name), z(start),
                            z(zahl(d.termine.effektiver_start(v))), z(dauer),
                            z(zahl(ganzzahl_oder_null(v, "fertigstellung")) + QStringLiteral(" %")),
                            z(d.kalenderdaten[i].startdatum), z(d.kalenderdaten[i].enddatum),
                            a(verbunden(ressourcen))});
    }
    fluss.tabelle(t);
}

// A resource whose booking tasks all lack dates has no first or last use and shows "-".
QString datum_oder_strich(const std::optional<QDate>& datum) {
    return datum ? qs(datum_text(*datum)) : QStringLiteral("-");
}

void ressourcenanalyse(Textfluss& fluss, const Berichtsdaten& d) {
    fluss.seitenumbruch();
    fluss.ueberschrift(QStringLiteral("Ressourcenanalyse"));
    fluss.absatz(QStringLiteral("Die folgende Übersicht zeigt, welche Ressourcen im Projekt verwendet werden, wie "
                                "viele Vorgänge ihnen zugeordnet sind und über welchen Zeitraum sie im Projekt "
                                "auftreten."));
    fluss.abstand(0.4);

    // The same Terminrechner as in the task list is used, so the analysis dates match the printed
    // calendar dates.
    const Ressourcenanalyse analyse = ressourcenanalyse_ermitteln(d.projekt, d.termine);
    // When no task names a resource, one sentence replaces the table and all the hints below.
    if (analyse.empty()) {
        fluss.absatz(QStringLiteral("Es wurden keine Ressourceninformationen gefunden."));
        return;
    }

    // Pointers are sorted rather than the entries, so analyse keeps first-occurrence order for the
    // maximum search below and only the table is ordered by text_kleiner.
    std::vector<const std::pair<std::string, Ressourceneinsatz>*> sortiert;
    for (const auto& eintrag : analyse) sortiert.push_back(&eintrag);
    std::sort(sortiert.begin(), sortiert.end(),
              [](const auto* x, const auto* y) { return text_kleiner(x->first, y->first); });
    Tabelle t{{4.0, 2.0, 2.1, 2.0, 2.6, 2.6, 9.3},
              {QStringLiteral("Ressource"), QStringLiteral("Vorgänge"), QStringLiteral("Arbeitstage"),
               QStringLiteral("Kapazität"), QStringLiteral("Erster Einsatz"), QStringLiteral("Letzter Einsatz"),
               QStringLiteral("Zugeordnete Vorgänge")},
              {},
              8};
    for (const auto* eintrag : sortiert) {
        const auto& [name, r] = *eintrag;
        t.zeilen.push_back({a(name), z(zahl(r.anzahl_vorgaenge)), z(zahl(r.arbeitstage)),
                            z(zahl_kurzform(ressourcen_kapazitaet_fuer(d.projekt, name))),
                            z(datum_oder_strich(r.erster_start)), z(datum_oder_strich(r.letztes_ende)),
                            a(verbunden(r.vorgaenge))});
    }
    fluss.tabelle(t);
    fluss.abstand(0.6);

    // Ties are all listed, in first-occurrence order: A 5, B 5, C 2 gives "A, B (5 Arbeitstage)";
    // when every resource has 0 days no name is printed, since the maximum stays 0.
    std::int64_t max_arbeitstage = 0;
    for (const auto& [name, r] : analyse) max_arbeitstage = std::max(max_arbeitstage, r.arbeitstage);
    std::vector<std::string> stark_genutzt;
    if (max_arbeitstage > 0)
        for (const auto& [name, r] : analyse)
            if (r.arbeitstage == max_arbeitstage) stark_genutzt.push_back(name);
    if (!stark_genutzt.empty())
        fluss.absatz(QStringLiteral("Managementhinweis: Die am stärksten eingesetzte(n) Ressource(n) nach "
                                    "zugeordneten Arbeitstagen: ") +
                     verbunden(stark_genutzt) + QStringLiteral(" (") + zahl(max_arbeitstage) +
                     QStringLiteral(" Arbeitstage)."));
    fluss.abstand(0.3);

    // Only whether any overload exists matters here; the overloads themselves are not printed.
    const bool ueberlastet = !ressourcen_ueberlastungen_ermitteln(d.projekt, d.termine).empty();
    fluss.abstand(0.3);
    fluss.absatz(ueberlastet ? QStringLiteral("Kapazitätshinweis: Es wurden Ressourcenüberlastungen gemäß den "
                                              "hinterlegten Kapazitätsfaktoren erkannt.")
                             : QStringLiteral("Kapazitätshinweis: Es wurden keine Ressourcenüberlastungen gemäß "
                                              "den hinterlegten Kapazitätsfaktoren erkannt."));
    fluss.abstand(0.3);
    fluss.absatz(QStringLiteral("Hinweis: Diese Analyse wertet die vorhandenen Ressourcenzuordnungen aus. "
                                "Teilzeit- und Mehrfachkapazitäten werden über den Kapazitätsfaktor abgebildet."));
}

void baseline_seite(Textfluss& fluss, const Berichtsdaten& d) {
    fluss.seitenumbruch();
    fluss.ueberschrift(QStringLiteral("Baseline und Terminabweichungen"));
    fluss.absatz(QStringLiteral("Im Gantt-Diagramm wird die gespeicherte Baseline als schmaler grauer "
                                "Vergleichsbalken dargestellt. Der aktuelle wirksame Plan bleibt als Hauptbalken "
                                "sichtbar."));
    fluss.abstand(0.3);

    // The deviations are computed once and rated from that list.
    const BaselineSicht sicht(d.projekt, d.termine);
    const std::vector<Abweichung> abweichungen = sicht.abweichungen_ermitteln();
    // The traffic light is rated from the list just computed and printed before the check for a
    // stored baseline, so it appears even when sicht.vorhanden() is false.
    const BaselineAmpel ampel = sicht.ampel_fuer(abweichungen);
    fluss.absatz(QStringLiteral("Baseline-Ampel: ") + qs(ampel.symbol) + QStringLiteral(" - ") + qs(ampel.text) +
                 QStringLiteral(" (max. Endabweichung: ") + qs(zahl_mit_vorzeichen(ampel.max_endabweichung)) +
                 QStringLiteral(")"));
    fluss.abstand(0.3);

    // Without a stored baseline the section ends right after the traffic light.
    if (!sicht.vorhanden()) {
        fluss.absatz(QStringLiteral("Es ist noch keine Baseline gespeichert."));
        return;
    }
    const Json& baseline = d.projekt.baseline;
    auto erstellt = baseline.find("erstellt_am");
    // A missing or null erstellt_am prints as "-"; any other value goes through als_text.
    const std::string erstellt_am =
        erstellt == baseline.end() || erstellt->is_null() ? std::string("-") : als_text(*erstellt);
    fluss.absatz(QStringLiteral("Baseline gespeichert am: ") + qs(erstellt_am));
    fluss.abstand(0.3);
    // A stored baseline without deviations gets a sentence instead of an empty table.
    if (abweichungen.empty()) {
        fluss.absatz(QStringLiteral("Es wurden keine Terminabweichungen gegenüber der Baseline erkannt."));
        return;
    }
    Tabelle t{{7.0, 2.2, 2.2, 2.2, 2.2, 2.2, 2.2},
              {QStringLiteral("Vorgang"), QStringLiteral("BL-Start"), QStringLiteral("Akt. Start"),
               QStringLiteral("Start-Abw."), QStringLiteral("BL-Ende"), QStringLiteral("Akt. Ende"),
               QStringLiteral("End-Abw.")},
              {},
              8};
    // One row per deviation in the order abweichungen_ermitteln returned; the deviations carry a
    // sign through zahl_mit_vorzeichen, the plan values do not.
    for (const Abweichung& ab : abweichungen) {
        const Baselineabweichung& w = ab.werte;
        t.zeilen.push_back({a(ab.name), z(zahl(w.baseline_start)), z(zahl(w.aktueller_start)),
                            z(zahl_mit_vorzeichen(w.startabweichung)), z(zahl(w.baseline_ende)),
                            z(zahl(w.aktuelles_ende)), z(zahl_mit_vorzeichen(w.endabweichung))});
    }
    fluss.tabelle(t);
}

// Each chart gets its own page. Without an image file the page shows ersatz when one is given,
// otherwise only heading and introduction; an image file that does not read throws from
// diagrammbild and fails the whole report.
void diagrammseite(Textfluss& fluss, const QString& ueberschrift, const QString& einleitung, const QString& pfad,
                   const QString& ersatz = {}) {
    fluss.seitenumbruch();
    fluss.ueberschrift(ueberschrift);
    if (!einleitung.isEmpty()) {
        fluss.absatz(einleitung);
        fluss.abstand(0.3);
    }
    // The image is placed at 25 x 13 cm, within the 27.3 x 18.6 cm frame.
    if (std::optional<QImage> bild = diagrammbild(pfad))
        fluss.bild(std::move(*bild), 25.0, 13.0);
    else if (!ersatz.isEmpty())
        fluss.absatz(ersatz);
}

// The chart pages follow in fixed order: Gantt, network plan, histogram, MTA; only the MTA has a
// substitute text.
void diagrammseiten(Textfluss& fluss, const Diagrammbilder& bilder) {
    diagrammseite(fluss, QStringLiteral("Gantt-Diagramm"),
                  QStringLiteral("Das Gantt-Diagramm berücksichtigt den Projektkalender inklusive Arbeitstagen, "
                                 "freien Tagen und Heute-Markierung."),
                  bilder.gantt);
    diagrammseite(fluss, QStringLiteral("Netzplan"), {}, bilder.netzplan);
    diagrammseite(fluss, QStringLiteral("Ressourcen-Histogramm"),
                  QStringLiteral("Das Ressourcen-Histogramm zeigt die kalenderbasierte Belastung je Arbeitstag. "
                                 "Arbeitsfreie Tage erzeugen keine Ressourcenlast."),
                  bilder.ressourcen);
    diagrammseite(fluss, QStringLiteral("Meilensteintrendanalyse (MTA)"),
                  QStringLiteral("Die MTA zeigt, wie sich die prognostizierten Termine der Meilensteine über "
                                 "mehrere Snapshots hinweg entwickeln."),
                  bilder.mta, QStringLiteral("Es sind noch keine MTA-Snapshots vorhanden."));
}

// The logo at the top right and the footer line of every page. The logo is
// scaled into its box with its proportions kept; without a readable logo the
// page has none.
void kopf_und_fusszeile(QPainter& maler, int seite, const QImage& logo, const QString& zeitpunkt) {
    // The painter state is saved so that the font and pen set here do not carry over into
    // seite_malen.
    maler.save();
    if (!logo.isNull()) {
        // The logo box is 3 x 1.2 cm and 0.4 cm from the top, its right edge on the frame edge: it
        // starts at 29.7 - 1.2 - 3.0 = 25.5 cm.
        const QRectF kasten(SEITENBREITE - RAND - Masse::cm(3.0), Masse::cm(0.4), Masse::cm(3.0), Masse::cm(1.2));
        // Scaling keeps proportions: a 600 x 200 logo in the 3 x 1.2 cm box becomes 3 x 1 cm, then
        // is centred, so the spare 0.2 cm splits above and below.
        QSizeF groesse = QSizeF(logo.size()).scaled(kasten.size(), Qt::KeepAspectRatio);
        QRectF ziel(QPointF(0, 0), groesse);
        ziel.moveCenter(kasten.center());
        maler.drawImage(ziel, logo);
    }
    const QFont fussschrift = satz::schrift(8);
    maler.setFont(fussschrift);
    maler.setPen(Qt::black);
    const QFontMetricsF masse(fussschrift);
    // The footer baseline sits 0.55 cm above the bottom edge, inside the 1.2 cm margin.
    const double y = SEITENHOEHE - Masse::cm(0.55);
    const QString seitentext = QStringLiteral("Seite ") + QString::number(seite);
    const QString zeittext = QStringLiteral("Erstellt am: ") + zeitpunkt;
    maler.drawText(QPointF(RAND, y), FUSSNOTIZ);
    // The page number is centred by subtracting half its measured width; the time stamp below is
    // right-aligned to the frame edge by subtracting its full width.
    maler.drawText(QPointF(SEITENBREITE / 2 - masse.horizontalAdvance(seitentext) / 2, y), seitentext);
    maler.drawText(QPointF(SEITENBREITE - RAND - masse.horizontalAdvance(zeittext), y), zeittext);
    maler.restore();
}

QImage logo_lesen(const QString& pfad) {
    // Without a path or file the logo is a null image, and kopf_und_fusszeile then draws none;
    // unlike diagrammbild this keeps the allocation limit and does not fail the report.
    if (pfad.isEmpty() || !QFileInfo::exists(pfad)) return {};
    return QImageReader(pfad).read();  // a null image when it does not read
}

// The writer rounds the page size to whole points (842 x 595); the pages get
// the exact size of landscape A4 back. Both numbers keep their length, so the
// file's cross-reference offsets stay valid.
void seitengroesse_berichtigen(QByteArray& pdf) {
    static const QByteArray gerundet("/MediaBox [0 0 842.000000 595.000000]");
    static const QByteArray genau("/MediaBox [0 0 841.890000 595.280000]");
    // If the two literals differed in length, the replacement would shift every later byte; the
    // assert stops that at compile time.
    static_assert(sizeof("842.000000 595.000000") == sizeof("841.890000 595.280000"));
    // Every occurrence of the rounded box is replaced; a document without this exact text stays
    // unchanged.
    pdf.replace(gerundet, genau);
}

QByteArray pdf_erzeugen(const satz::Seitensatz& satz, const QImage& logo, const QString& zeitpunkt) {
    QByteArray pdf;
    QBuffer puffer(&pdf);
    // The PDF is built in memory, so the target file receives only complete bytes.
    puffer.open(QIODevice::WriteOnly);
    {
        // Writer and painter are destroyed at the end of this block, before the bytes are patched
        // and returned.
        QPdfWriter schreiber(&puffer);
        schreiber.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(0, 0, 0, 0)));
        schreiber.setResolution(static_cast<int>(Masse::aufloesung));
        schreiber.setCreator(QStringLiteral("Pelu Taktora"));

        QPainter maler;
        if (!maler.begin(&schreiber)) throw Fehler("Das PDF-Dokument kann nicht angelegt werden.");
        maler.setRenderHint(QPainter::LosslessImageRendering);
        // The writer places its origin on the rounded page height; shifted
        // so that positions hold on the exact page.
        maler.translate(0, schreiber.pageLayout().fullRectPoints().height() - SEITENHOEHE);
        // The first page is the one the painter opened with begin; each later one is requested
        // with newPage, and a refused page fails the report.
        for (int i = 0; i < satz.seitenzahl(); ++i) {
            if (i > 0 && !schreiber.newPage()) throw Fehler("Eine neue PDF-Seite kann nicht angelegt werden.");
            // Header and footer are painted in page coordinates, before the shift to the frame
            // origin that applies only to the section content.
            kopf_und_fusszeile(maler, i + 1, logo, zeitpunkt);
            maler.save();
            maler.translate(RAND, RAND);
            satz.seite_malen(maler, i);
            maler.restore();
        }
        // A false result from end() is reported, so a document that did not finish is never
        // written out.
        if (!maler.end()) throw Fehler("Das PDF-Dokument kann nicht abgeschlossen werden.");
    }
    seitengroesse_berichtigen(pdf);
    return pdf;
}

}  // namespace

// The sections are added in fixed order, which is also their page order, and all read the same
// Berichtsdaten; layout finishes completely before any painting starts.
void projektbericht_pdf_schreiben(const Projekt& projekt, const Kennzahlen& kennzahlen,
                                  const Berichtsrahmen& rahmen, const QString& pfad) {
    // The target is opened first, so an unwritable place fails before the
    // layout work; it is replaced only when the whole report is written.
    QSaveFile datei(pfad);
    if (!datei.open(QIODevice::WriteOnly))
        throw Fehler("Die Datei '" + utf8(pfad) + "' kann nicht geschrieben werden: " + utf8(datei.errorString()));

    const Terminrechner termine(projekt);
    std::vector<Kalenderdaten> kalenderdaten;
    kalenderdaten.reserve(projekt.vorgaenge.size());
    // The calendar dates are computed once here; erste_seite and vorgangsliste both read them
    // instead of asking termine again.
    for (const Vorgangssatz& v : projekt.vorgaenge) kalenderdaten.push_back(termine.vorgangsdaten(v));
    // One time stamp text serves the "Erstellt am" line of the first page and every footer, so
    // they match.
    const QString zeitpunkt = qs(zeitstempel_text(rahmen.erstellt));
    const Berichtsdaten daten{projekt, kennzahlen, rahmen, termine, kalenderdaten, zeitpunkt};

    // The Seitensatz lays out in frame size, not page size; pdf_erzeugen adds the margins back by
    // shifting each page by RAND.
    satz::Seitensatz satz(QSizeF(RAHMENBREITE, RAHMENHOEHE), NORMAL);
    Textfluss fluss(satz);
    erste_seite(fluss, daten);
    vorgangsliste(fluss, daten);
    ressourcenanalyse(fluss, daten);
    baseline_seite(fluss, daten);
    diagrammseiten(fluss, rahmen.bilder);

    // The logo is read only now; a missing or unreadable one just leaves the header without a
    // logo.
    const QByteArray pdf = pdf_erzeugen(satz, logo_lesen(rahmen.logo_pfad), zeitpunkt);
    try {
        vollstaendig_schreiben(datei, pdf);
        speichern_abschliessen(datei);
    } catch (const Fehler& e) {
        throw Fehler("Die Datei '" + utf8(pfad) + "' kann nicht geschrieben werden: " + e.what());
    }
}
