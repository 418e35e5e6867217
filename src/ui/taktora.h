#pragma once
// The application object: the main window, owning the project, the look
// constants, the widgets and the seam to the user. Its members declare every
// command; the rules they apply are free functions over Projekt.
#include <QMainWindow>

#include <optional>
#include <string>
#include <vector>

#include "core/projekt.h"
#include "ui/aussehen.h"
#include "ui/dialoge.h"

class Taktora : public QMainWindow {
    Q_OBJECT

public:
    // Builds the whole program state and the main window; throws when start-up fails.
    explicit Taktora(Dialoge& dialoge, QWidget* parent = nullptr);

    QMainWindow* root() { return this; }
    Dialoge& dialoge() { return m_dialoge; }

    std::string interne_version;
    std::string externe_version;
    bool ist_mac = false;
    Projekt projekt;
    Aussehen aussehen;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    Dialoge& m_dialoge;
};
