#pragma once
// The application object: the main window, owning the project, the look
// constants, the widgets and the seam to the user. Its members are the
// commands; the rules they apply are free functions over Projekt.
#include <QMainWindow>

#include <optional>
#include <string>
#include <vector>

#include "charts/figur_gui.h"
#include "core/projekt.h"
#include "ui/aussehen.h"
#include "ui/dialoge.h"

class QAction;
class QLineEdit;
class QMenu;
class QPushButton;
class Vorgangsansicht;

class Taktora : public QMainWindow {
    Q_OBJECT

public:
    // Builds the program state, the working database and the main window;
    // throws when start-up fails.
    explicit Taktora(Dialoge& dialoge, QWidget* parent = nullptr);

    QMainWindow* root() { return this; }
    Dialoge& dialoge() { return m_dialoge; }

    std::string interne_version;
    std::string externe_version;
    bool ist_mac = false;
    Projekt projekt;
    Aussehen aussehen;

    // The input form's state: the task loaded by selecting a row (nothing for
    // a new task) and the predecessor names the form holds. The loaded task
    // is held by its list position and, when it has one, by its id, so that a
    // new order of the list never lets the form act on another task.
    std::optional<std::size_t> ausgewaehlter_index;
    std::optional<std::int64_t> ausgewaehlte_vorgang_id;
    std::vector<std::string> ausgewaehlte_vorgaenger_namen;

    // Widgets of the main window (object names as the members).
    QLineEdit* entry_name = nullptr;
    QLineEdit* entry_start = nullptr;
    QLineEdit* entry_dauer = nullptr;
    QLineEdit* entry_ressourcen = nullptr;
    QLineEdit* entry_vorgaenger_anzeige = nullptr;
    QLineEdit* entry_fertigstellung = nullptr;
    Vorgangsansicht* listbox = nullptr;
    QPushButton* btn_kritisch = nullptr;
    QPushButton* btn_netzplanwerte = nullptr;
    QPushButton* btn_ressourcen = nullptr;
    QPushButton* btn_pfeile = nullptr;
    QPushButton* btn_baseline = nullptr;

    // Main window, display switches, exit.
    void _build_gui();
    void menue_erstellen();
    void vorgaenger_anzeige_aktualisieren();
    void toggle_kritischer_pfad();
    void toggle_netzplanwerte();
    void toggle_ressourcen();
    void toggle_pfeile();
    void toggle_baseline();
    void app_beenden();

    // Task list.
    void liste_aktualisieren();

    // Working database commands.
    bool vorgaenge_in_db_speichern_mit_hinweis();
    void vorgaenge_aus_db_laden_mit_hinweis();

    // Project file commands.
    void projektdatei_speichern();
    void projektdatei_laden();

    // Task form and task commands.
    std::optional<Vorgangssatz> eingaben_auslesen_und_pruefen();
    void eingabefelder_leeren();
    void vorgang_in_eingabe_laden();
    // The position of the task loaded in the form, or nothing when none is
    // loaded or the loaded task is no longer in the list.
    std::optional<std::size_t> geladener_vorgang_index() const;
    void vorgang_hinzufuegen();
    void vorgang_aktualisieren();
    void vorgang_loeschen();
    void vorgaenge_sortieren();

    // Predecessor selection.
    void vorgaenger_auswaehlen_dialog();
    void abhaengigkeiten_fuer_vorgang_setzen(std::optional<std::int64_t> nachfolger_id,
                                             const std::vector<std::string>& vorgaenger_namen);

    // Project calendar dialog.
    void projektkalender_dialog();

    // Project controlling: baseline, snapshots, capacities, project check.
    void baseline_speichern();
    void mta_snapshot_speichern();
    void ressourcen_kapazitaeten_dialog();
    void projekt_pruefen();
    void projektpruefung_dialog_anzeigen(const QString& titel, const QString& kurztext, const QString& bericht_text);
    void projektpruefung_bericht_anzeigen(const QString& bericht_text);

    // Help, about box, usage notes.
    void hilfe_index_anzeigen();
    void lizenzinformationen_anzeigen();
    void ueber_taktora_anzeigen();

    // Charts: each draws into a new chart window, or into a PNG file when
    // `save_path` is not empty (compressed as `png_art` says).
    void plot_gantt(bool show_plot = true, const QString& save_path = QString(), PngArt png_art = PngArt::Kompakt);
    void diagramm_anzeigen();
    void diagramm_speichern();
    void plot_netzplan(bool show_plot = true, const QString& save_path = QString(), PngArt png_art = PngArt::Kompakt);
    void netzplan_fenster_anzeigen();
    void plot_ressourcen_histogramm(bool show_plot = true, const QString& save_path = QString(),
                                    PngArt png_art = PngArt::Kompakt);
    void ressourcen_histogramm_anzeigen();
    void plot_mta_diagramm(bool show_plot = true, const QString& save_path = QString(),
                           PngArt png_art = PngArt::Kompakt);
    void mta_diagramm_anzeigen();

    // Reports: the project overview and the PDF report.
    void projektdatei_viewer_anzeigen();
    QString projektdatei_viewer_text_erzeugen();
    void projektdatei_viewer_text_speichern();
    void projektbericht_pdf_erstellen();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // A button with the look of the main window, `breite` characters wide.
    QPushButton* knopf(const QString& text, int breite, QWidget* eltern);
    // Connects a menu entry or button to a command through the guard.
    void verbinden(QAction* aktion, void (Taktora::*befehl)());
    void verbinden(QPushButton* knopf, void (Taktora::*befehl)());
    void eingabeformular_bauen(QWidget* eltern);
    void vorgangsliste_bauen(QWidget* eltern);
    void knopfleiste_bauen(QWidget* eltern);
    // Writes the tasks through with the task at `position` added or changed,
    // reloads them, gives that task the named predecessors and refreshes the
    // list; the end of adding and of updating a task.
    void vorgang_zurueckschreiben(std::size_t position, const std::vector<std::string>& vorgaenger_namen);
    // The exit questions (and the save they offer); true when the program may end.
    bool beenden_bestaetigen();
    void schalter_setzen(bool& schalter, QPushButton* knopf, const QString& name, bool liste_neu);

    Dialoge& m_dialoge;
    bool m_beenden_bestaetigt = false;
};
