/*
 * Writes a QImage as a PNG stream by hand: signature, IHDR, an optional pHYs, the image data, then
 * IEND. Every chunk passes through abschnitt, which writes length, type, data and the CRC over
 * type and data. schreiben throws Fehler as soon as the device takes fewer bytes than given.
 * Datenstrom owns a zlib deflate stream and a 256 KiB output buffer; it emits an IDAT chunk each
 * time the buffer fills. abschliessen must be called once after the last row to flush the rest.
 */
#include "charts/schnellpng_gui.h"

#include <QIODevice>

#include <zlib.h>

#include <cstdint>
#include <vector>

#include "core/fehler.h"
#include "core/konvertierung.h"

namespace {

// A short write counts as failure; the device's error text becomes the message.
void schreiben(QIODevice& ziel, const void* daten, std::size_t laenge) {
    if (ziel.write(static_cast<const char*>(daten), static_cast<qint64>(laenge)) != static_cast<qint64>(laenge))
        throw Fehler(utf8(ziel.errorString()));
}

// PNG integers are big-endian, e.g. 300 becomes 00 00 01 2C.
void gross_endian(unsigned char* ziel, std::uint32_t wert) {
    ziel[0] = static_cast<unsigned char>(wert >> 24);
    ziel[1] = static_cast<unsigned char>(wert >> 16);
    ziel[2] = static_cast<unsigned char>(wert >> 8);
    ziel[3] = static_cast<unsigned char>(wert);
}

// One chunk: length, type, data and the CRC of type and data.
void abschnitt(QIODevice& ziel, const char (&typ)[5], const unsigned char* daten, std::size_t laenge) {
    unsigned char kopf[8];
    gross_endian(kopf, static_cast<std::uint32_t>(laenge));
    for (int i = 0; i < 4; ++i) kopf[4 + i] = static_cast<unsigned char>(typ[i]);
    // The CRC starts over the four type bytes and continues over the data; crc32_z takes a size_t
    // length.
    uLong pruefsumme = crc32(0L, kopf + 4, 4);
    if (laenge > 0) pruefsumme = crc32_z(pruefsumme, daten, laenge);
    unsigned char ende[4];
    gross_endian(ende, static_cast<std::uint32_t>(pruefsumme));
    schreiben(ziel, kopf, sizeof kopf);
    if (laenge > 0) schreiben(ziel, daten, laenge);
    schreiben(ziel, ende, sizeof ende);
}

// Deflates everything handed to it into IDAT chunks of at most one buffer.
class Datenstrom {
public:
    // The buffer holds 1 << 18 = 262144 bytes. Output pointers must be set before the first
    // deflate call.
    explicit Datenstrom(QIODevice& ziel) : m_ziel(ziel), m_puffer(1 << 18) {
        if (deflateInit(&m_z, Z_BEST_SPEED) != Z_OK) throw Fehler("Der PNG-Kompressor kann nicht starten.");
        ausgabe_leeren();
    }
    // Releases the zlib state also when an exception leaves the writer midway.
    ~Datenstrom() { deflateEnd(&m_z); }
    Datenstrom(const Datenstrom&) = delete;
    Datenstrom& operator=(const Datenstrom&) = delete;

    // The length must fit uInt. Steps repeat until zlib has taken all input, and each step may
    // emit a full buffer as IDAT.
    void hinzufuegen(const unsigned char* daten, std::size_t laenge) {
        m_z.next_in = const_cast<unsigned char*>(daten);
        m_z.avail_in = static_cast<uInt>(laenge);
        while (m_z.avail_in > 0) schritt(Z_NO_FLUSH);
    }
    // Z_FINISH is repeated until the stream ends, since the compressed tail may fill the buffer
    // several times. The partly filled rest follows as the last IDAT, if it holds any bytes.
    void abschliessen() {
        while (schritt(Z_FINISH) != Z_STREAM_END) {
        }
        if (m_z.avail_out < m_puffer.size())
            abschnitt(m_ziel, "IDAT", m_puffer.data(), m_puffer.size() - m_z.avail_out);
    }

private:
    // Only Z_STREAM_ERROR throws; other codes go back to the caller.
    int schritt(int flush) {
        const int ergebnis = deflate(&m_z, flush);
        if (ergebnis == Z_STREAM_ERROR) throw Fehler("Der PNG-Kompressor ist gescheitert.");
        // A full buffer becomes one IDAT of 262144 bytes, and the buffer is then reused from its
        // start.
        if (m_z.avail_out == 0) {
            abschnitt(m_ziel, "IDAT", m_puffer.data(), m_puffer.size());
            ausgabe_leeren();
        }
        return ergebnis;
    }
    void ausgabe_leeren() {
        m_z.next_out = m_puffer.data();
        m_z.avail_out = static_cast<uInt>(m_puffer.size());
    }

    QIODevice& m_ziel;
    std::vector<unsigned char> m_puffer;
    z_stream m_z{};
};

}  // namespace

void png_schnell_schreiben(const QImage& bild, QIODevice& ziel) {
    // RGB32 and ARGB32 hold one QRgb per pixel and are read directly; every other format is
    // converted to RGB32 first.
    const QImage quelle = bild.format() == QImage::Format_RGB32 || bild.format() == QImage::Format_ARGB32
                              ? bild
                              : bild.convertToFormat(QImage::Format_RGB32);
    // A null image throws before any byte is written.
    if (quelle.isNull()) throw Fehler("Das Bild ist leer.");
    const auto breite = static_cast<std::size_t>(quelle.width());

    static const unsigned char signatur[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    schreiben(ziel, signatur, sizeof signatur);
    // The remaining header bytes stay zero: compression, filter method and interlacing all 0.
    unsigned char kopf[13] = {};
    gross_endian(kopf, static_cast<std::uint32_t>(quelle.width()));
    gross_endian(kopf + 4, static_cast<std::uint32_t>(quelle.height()));
    kopf[8] = 8;  // bits per sample
    kopf[9] = 2;  // RGB
    abschnitt(ziel, "IHDR", kopf, sizeof kopf);
    // pHYs is written only when both densities are positive; the unit byte 1 means metres.
    if (quelle.dotsPerMeterX() > 0 && quelle.dotsPerMeterY() > 0) {
        unsigned char aufloesung[9];
        gross_endian(aufloesung, static_cast<std::uint32_t>(quelle.dotsPerMeterX()));
        gross_endian(aufloesung + 4, static_cast<std::uint32_t>(quelle.dotsPerMeterY()));
        aufloesung[8] = 1;  // per metre
        abschnitt(ziel, "pHYs", aufloesung, sizeof aufloesung);
    }

    // Each row: filter type 0 (none), then red, green and blue of every pixel.
    Datenstrom strom(ziel);
    // One row buffer is reused: a filter byte (zero from construction, never overwritten) plus
    // three bytes per pixel. E.g. width 100 gives 301 bytes.
    std::vector<unsigned char> zeile(1 + 3 * breite);
    for (int y = 0; y < quelle.height(); ++y) {
        // The alpha part of each QRgb is not read.
        const auto* pixel = reinterpret_cast<const QRgb*>(quelle.constScanLine(y));
        unsigned char* p = zeile.data() + 1;
        for (std::size_t x = 0; x < breite; ++x) {
            *p++ = static_cast<unsigned char>(qRed(pixel[x]));
            *p++ = static_cast<unsigned char>(qGreen(pixel[x]));
            *p++ = static_cast<unsigned char>(qBlue(pixel[x]));
        }
        strom.hinzufuegen(zeile.data(), zeile.size());
    }
    // Finishing comes before IEND so that every IDAT chunk precedes it.
    strom.abschliessen();
    abschnitt(ziel, "IEND", nullptr, 0);
}
