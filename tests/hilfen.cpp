/*
 * Implements the shared test helpers: a guard that shrinks the process's file size limit, builders
 * for a sample project and a task record, and the MitTaktora fixture that builds the real main
 * window. The fixture drives the task list, menus and buttons by object name. starten() rebuilds
 * app at any time, and TearDown destroys it before checking that every scripted dialog answer was
 * used.
 */
#include "hilfen.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>

#include <algorithm>

#include "core/vorgang_abfragen.h"
#include "ui/vorgangsliste.h"

// SIGXFSZ is ignored before the limit is lowered, so no write between the two steps can end the
// process. The old handler goes into m_signal and the old limits into m_grenze, for the
// destructor.
VollePlatte::VollePlatte(std::uint64_t noch_frei) {
    struct sigaction ignorieren {};
    ignorieren.sa_handler = SIG_IGN;
    sigemptyset(&ignorieren.sa_mask);
    EXPECT_EQ(sigaction(SIGXFSZ, &ignorieren, &m_signal), 0);
    EXPECT_EQ(getrlimit(RLIMIT_FSIZE, &m_grenze), 0);
    struct rlimit voll = m_grenze;
    // The soft limit may not exceed the hard limit without privileges, so it is capped at
    // rlim_max. With noch_frei 0, any write that grows a file fails with EFBIG.
    voll.rlim_cur = std::min(static_cast<rlim_t>(noch_frei), m_grenze.rlim_max);
    EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &voll), 0);
}

// Undoes the constructor in reverse order, restoring the limit before the signal handler, so
// SIGXFSZ is still ignored as long as the low limit holds.
VollePlatte::~VollePlatte() {
    EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &m_grenze), 0);
    EXPECT_EQ(sigaction(SIGXFSZ, &m_signal, nullptr), 0);
}

// The sample tasks get ids 1, 2, 3 … in list order. The default dependencies are built only after
// every task has its id, and with kette false the project has ids but no dependencies.
Projekt beispiel_mit_ids(bool kette) {
    Projekt p(QDate(2025, 12, 14));
    std::int64_t id = 1;
    for (Vorgangssatz& v : p.vorgaenge) v.setzen("id", id++);
    if (kette) standard_abhaengigkeiten_erzeugen(p);
    return p;
}

Json vorgang_mit_id(std::int64_t id, const std::string& name, std::int64_t start, std::int64_t dauer,
                    std::vector<std::string> ressourcen) {
    // Keys are inserted in the order id, name, start, dauer, fertigstellung, ressourcen, with
    // fertigstellung always 0.
    Json v = Json::object();
    v["id"] = id;
    v["name"] = name;
    v["start"] = start;
    v["dauer"] = dauer;
    v["fertigstellung"] = 0;
    v["ressourcen"] = std::move(ressourcen);
    return v;
}

void MitTaktora::SetUp() {
    // The base class changes into the temporary directory first, so the application is built there
    // and opens its database there.
    InTempVerzeichnis::SetUp();
    starten();
}

void MitTaktora::TearDown() {
    // The window is destroyed before the dialog script is checked and before the base class
    // returns to the old directory.
    app.reset();
    EXPECT_TRUE(dialoge.alle_antworten_verbraucht());
    InTempVerzeichnis::TearDown();
}

void MitTaktora::starten() {
    // Resetting first destroys the old window before the new one is built, so two instances never
    // exist together.
    app.reset();
    app = std::make_unique<Taktora>(dialoge);
}

std::vector<std::string> MitTaktora::zeilen() const {
    std::vector<std::string> texte;
    // Collects the display text of column 0 for each row, in view order.
    const QAbstractItemModel* modell = app->listbox->model();
    for (int i = 0; i < modell->rowCount(); ++i)
        texte.push_back(modell->index(i, 0).data(Qt::DisplayRole).toString().toStdString());
    return texte;
}

std::optional<GezeigteZeile> MitTaktora::zeile(int i) const {
    const QModelIndex index = app->listbox->model()->index(i, 0);
    // An index beyond the last row is invalid, so such an i yields nullopt.
    if (!index.isValid()) return std::nullopt;
    return GezeigteZeile{index.data(Qt::DisplayRole).toString(), index.data(Qt::BackgroundRole).value<QBrush>(),
                         index.data(Qt::ForegroundRole).value<QBrush>()};
}

void MitTaktora::zeile_waehlen(int i) { app->listbox->setCurrentIndex(app->listbox->model()->index(i, 0)); }

void MitTaktora::zeilentext_ersetzen(int i, const QString& text) {
    // alt refers into the model's current rows. The full replacement list is built before
    // zeilen_zeigen swaps the rows, and the colours are carried over with their alpha through
    // fromRgba.
    const Listenzeilen& alt = app->listbox->modell()->zeilen();
    Listenzeilen zeilen;
    for (std::size_t j = 0; j < alt.anzahl(); ++j)
        zeilen.anhaengen({j == static_cast<std::size_t>(i) ? text : alt.text(j), QColor::fromRgba(alt.hintergrund(j)),
                          QColor::fromRgba(alt.schrift(j))});
    app->listbox->zeilen_zeigen(std::move(zeilen));
}

void MitTaktora::menue(const char* befehl) {
    auto* aktion = app->findChild<QAction*>(QString::fromLatin1(befehl));
    // ASSERT_NE in a void helper returns only from this helper; the calling test goes on running.
    ASSERT_NE(aktion, nullptr) << befehl;
    aktion->trigger();
}

void MitTaktora::klicken(const char* knopf) {
    auto* k = app->findChild<QPushButton*>(QString::fromLatin1(knopf));
    ASSERT_NE(k, nullptr) << knopf;
    k->click();
}

QWidget* MitTaktora::fenster(const QString& titel) {
    // Returns the first visible top-level window whose title matches exactly. Hidden windows with
    // that title are ignored.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == titel) return w;
    return nullptr;
}

void MitTaktora::klicken_in(QWidget* f, const char* knopf) {
    ASSERT_NE(f, nullptr);
    auto* k = f->findChild<QPushButton*>(QString::fromLatin1(knopf));
    ASSERT_NE(k, nullptr) << knopf;
    k->click();
}
