// The milestone trend chart commands.
#include "charts/figur_gui.h"
#include "charts/mta_diagramm.h"
#include "ui/taktora.h"

void Taktora::plot_mta_diagramm(bool show_plot, const QString& save_path, PngArt png_art) {
    const Json& snapshots = projekt.mta_snapshots;
    // A missing, non-array or empty snapshot list, and a list that yields no series, both end
    // without a figure; the warning appears only when a window was asked for, so a save-only call
    // writes nothing and reports nothing.
    if (!snapshots.is_array() || snapshots.empty()) {
        if (show_plot)
            dialoge().warnung(QStringLiteral("MTA"), QStringLiteral("Es sind noch keine MTA-Snapshots vorhanden."));
        return;
    }
    const std::vector<MtaReihe> reihen = mta_datenpunkte_sammeln(snapshots);
    if (reihen.empty()) {
        if (show_plot)
            dialoge().warnung(QStringLiteral("MTA"),
                              QStringLiteral("Aus den vorhandenen Snapshots konnten keine MTA-Daten erzeugt werden."));
        return;
    }
    const figur::Figur figur = mta_figur(reihen);
    // Unlike the other charts, a saved chart is still shown when asked for.
    if (!save_path.isEmpty()) figur_als_png_speichern(figur, save_path, png_art);
    // With both a path and show_plot, the file is written first, so a failing write throws before
    // any window opens.
    if (show_plot) figur_fenster_oeffnen(figur, this, &dialoge());
}

void Taktora::mta_diagramm_anzeigen() { plot_mta_diagramm(true, QString()); }
