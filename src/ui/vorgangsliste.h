#pragma once
// The rows of the task list: one text per task with its completion, entered
// and effective start, duration, resources, predecessors, calendar dates,
// network values, critical mark and baseline deviation, and its colours.
// The list view paints them from plain row data; it holds no item per row.
#include <QAbstractListModel>
#include <QColor>
#include <QListView>
#include <QSize>
#include <QString>

#include <functional>
#include <vector>

struct Projekt;

struct Listenzeile {
    QString text;
    QColor hintergrund;
    QColor schrift;
};

// Builds the rows from the stored network plan, in list order, handing each
// to `zeile` as soon as it is complete; an error ends the walk where it arises.
void listenzeilen_erzeugen(const Projekt& projekt, const std::function<void(Listenzeile&&)>& zeile);

// The shown rows: text, background and text colour of row i at index i.
struct Listenzeilen {
    std::vector<QString> texte;
    std::vector<QRgb> hintergrund;
    std::vector<QRgb> schrift;

    void anhaengen(Listenzeile&& zeile);
    std::size_t anzahl() const { return texte.size(); }
};

// The rows as a model for the list view: display text, background and
// foreground colour per row, and one common size for every row.
class Listenmodell : public QAbstractListModel {
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& eltern = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int rolle = Qt::DisplayRole) const override;

    const Listenzeilen& zeilen() const { return m_zeilen; }
    // Replaces all rows; an invalid size leaves the row size to the delegate.
    void zeilen_setzen(Listenzeilen&& zeilen, QSize zeilengroesse);

private:
    Listenzeilen m_zeilen;
    QSize m_zeilengroesse;
};

// The task list view over its own row model. Every row is as wide as the
// widest one, so no row is cut and the horizontal scroll bar reaches the end
// of the longest row.
class Vorgangsansicht : public QListView {
    Q_OBJECT

public:
    explicit Vorgangsansicht(QWidget* eltern = nullptr);

    Listenmodell* modell() const { return m_modell; }
    // Shows `zeilen` in place of the rows before (which ends any selection).
    void zeilen_zeigen(Listenzeilen&& zeilen);

private:
    // The common row size: the delegate's size for the widest row text.
    QSize zeilengroesse(const Listenzeilen& zeilen) const;

    Listenmodell* m_modell;
};
