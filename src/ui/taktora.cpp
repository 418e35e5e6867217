#include "ui/taktora.h"

#include <QCloseEvent>
#include <QPalette>

#include "core/anwendung.h"
#include "core/konvertierung.h"

Taktora::Taktora(Dialoge& dialoge, QWidget* parent)
    : QMainWindow(parent), projekt(dialoge.heute()), m_dialoge(dialoge) {
    std::tie(interne_version, externe_version) = get_version();
    setWindowTitle(QStringLiteral("Pelu Taktora"));
    ist_mac = betriebssystem_name() == "Darwin";
    setFixedSize(ist_mac ? 1240 : 1020, 700);
    aussehen = aussehen_fuer(ist_mac);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, aussehen.farbe_root);
    setPalette(palette);
    setAutoFillBackground(true);
    schriften_setzen(aussehen);
}

void Taktora::closeEvent(QCloseEvent* event) { event->accept(); }
