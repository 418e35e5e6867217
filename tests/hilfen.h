#pragma once
// Shared test helpers: a temporary working directory per test and small
// project builders.
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/json.h"
#include "core/projekt.h"
#include "skript_dialoge.h"
#include "ui/taktora.h"

#include <QBrush>

#include <signal.h>
#include <sys/resource.h>

#include <cstdint>
#include <memory>
#include <optional>

// A full disk for the lifetime of the object, without root: lowers the soft
// file size limit (RLIMIT_FSIZE) of this process so that no file can grow
// beyond `noch_frei` bytes, and ignores SIGXFSZ, so a write past the limit
// fails with EFBIG instead of ending the process. Both are restored at the
// end. Every file of the process is affected, so only the command under test
// belongs in its scope; check the results after it (a failed assertion's
// output may not reach a log file while the limit holds).
class VollePlatte {
public:
    explicit VollePlatte(std::uint64_t noch_frei = 0);
    ~VollePlatte();
    VollePlatte(const VollePlatte&) = delete;
    VollePlatte& operator=(const VollePlatte&) = delete;

private:
    struct rlimit m_grenze {};
    struct sigaction m_signal {};
};

// One row of the task list as the view reads it from the model's data roles.
struct GezeigteZeile {
    QString text;
    QBrush hintergrund;
    QBrush schrift;
    QBrush background() const { return hintergrund; }
    QBrush foreground() const { return schrift; }
};

// Runs each test in a fresh temporary directory, so that taktora.db and
// written files never meet those of another test.
class InTempVerzeichnis : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_tmp.isValid());
        m_alt = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(m_tmp.path()));
    }
    void TearDown() override { QDir::setCurrent(m_alt); }
    QString pfad(const QString& name) const { return m_tmp.filePath(name); }

private:
    QTemporaryDir m_tmp;
    QString m_alt;
};

// A test with the real main window in its own temporary directory, talking
// to the user through a scripted seam.
class MitTaktora : public InTempVerzeichnis {
protected:
    void SetUp() override;
    void TearDown() override;
    // Builds the application object (again, as a new start would).
    void starten();
    std::vector<std::string> zeilen() const;
    // Row i of the task list (nothing beyond its end).
    std::optional<GezeigteZeile> zeile(int i) const;
    // Selects row i of the task list, as a click on it does.
    void zeile_waehlen(int i);
    // Replaces the text of row i of the task list, leaving everything else.
    void zeilentext_ersetzen(int i, const QString& text);
    void menue(const char* befehl);     // triggers the menu entry of that command
    void klicken(const char* knopf);    // clicks the button with that object name
    // The open top-level window with that title, or nullptr.
    static QWidget* fenster(const QString& titel);
    // Clicks the button with that object name inside `fenster`.
    static void klicken_in(QWidget* fenster, const char* knopf);

    SkriptDialoge dialoge;
    std::unique_ptr<Taktora> app;
};

// A project with the sample tasks, ids 1..n and the default chain, started on
// Sunday 14.12.2025.
Projekt beispiel_mit_ids(bool kette = true);

// A task record with an id (keys in database order).
Json vorgang_mit_id(std::int64_t id, const std::string& name, std::int64_t start, std::int64_t dauer,
                    std::vector<std::string> ressourcen = {"Team"});
