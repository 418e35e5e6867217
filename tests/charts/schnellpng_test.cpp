// The fast PNG writer: what it writes reads back as the same pixels and
// resolution.
#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QPainter>

#include <gtest/gtest.h>

#include <utility>

#include "charts/schnellpng_gui.h"

TEST(SchnellPng, LiestSichAlsDieselbenPixelZurueck) {
    // An odd width, every channel value in use, antialiased shapes; and an
    // image with alpha, whose colours are kept and alpha dropped.
    QImage bild(301, 257, QImage::Format_RGB32);
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x) bild.setPixel(x, y, qRgb(x % 256, y % 256, (x * y) % 256));
    {
        QPainter maler(&bild);
        maler.setRenderHint(QPainter::Antialiasing);
        maler.setBrush(QColor(30, 90, 200));
        maler.drawEllipse(QRectF(20.5, 30.25, 200, 120));
    }
    bild.setDotsPerMeterX(7087);
    bild.setDotsPerMeterY(7087);
    QImage mit_alpha(17, 5, QImage::Format_ARGB32);
    mit_alpha.fill(QColor(10, 20, 30, 40));
    QImage ohne_alpha(17, 5, QImage::Format_RGB32);
    ohne_alpha.fill(QColor(10, 20, 30));

    for (const auto& [original, erwartet] : {std::pair{bild, bild}, std::pair{mit_alpha, ohne_alpha}}) {
        QByteArray daten;
        QBuffer puffer(&daten);
        ASSERT_TRUE(puffer.open(QIODevice::WriteOnly));
        png_schnell_schreiben(original, puffer);
        puffer.close();

        ASSERT_TRUE(puffer.open(QIODevice::ReadOnly));
        QImageReader leser(&puffer, "png");
        const QImage gelesen = leser.read();
        ASSERT_FALSE(gelesen.isNull()) << leser.errorString().toStdString();
        EXPECT_EQ(gelesen.size(), original.size());
        EXPECT_EQ(gelesen.convertToFormat(QImage::Format_RGB32), erwartet);
        EXPECT_EQ(gelesen.dotsPerMeterX(), original.dotsPerMeterX());
        EXPECT_EQ(gelesen.dotsPerMeterY(), original.dotsPerMeterY());
    }
}
