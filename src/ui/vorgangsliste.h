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

#include <cstdint>
#include <functional>
#include <string>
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

// The shown rows: text, background and text colour of row i. The texts lie
// one after another in blocks of about a megabyte, a row whose characters
// all lie below U+0100 with one byte per character (Latin-1), any other row
// with two (UTF-16): a row costs no allocation of its own, most rows half the
// memory of a string, and a growing list never copies what it holds.
class Listenzeilen {
public:
    void reservieren(std::size_t zeilen);
    void anhaengen(const Listenzeile& zeile);
    std::size_t anzahl() const { return m_hintergrund.size(); }

    QString text(std::size_t i) const;
    QRgb hintergrund(std::size_t i) const { return m_hintergrund[i]; }
    QRgb schrift(std::size_t i) const { return m_schrift[i]; }

    // Calls f(zeichen, laenge) with the characters of row i, as `const char*`
    // (Latin-1) or as `const char16_t*`.
    template <class F>
    decltype(auto) zeichen(std::size_t i, F&& f) const {
        const Lage& l = m_lage[i];
        if (l.breit) return f(m_breit[l.block].data() + l.anfang, std::size_t{l.laenge});
        return f(m_schmal[l.block].data() + l.anfang, std::size_t{l.laenge});
    }

private:
    struct Lage {
        std::uint32_t block;
        std::uint32_t anfang;
        std::uint32_t laenge;
        bool breit;
    };
    std::vector<std::string> m_schmal;     // blocks of Latin-1 rows
    std::vector<std::u16string> m_breit;   // blocks of UTF-16 rows
    std::vector<Lage> m_lage;
    std::vector<QRgb> m_hintergrund;
    std::vector<QRgb> m_schrift;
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
