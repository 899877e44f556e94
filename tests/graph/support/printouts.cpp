#include "graph/support/printouts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

std::vector<std::string> printouts_in(const std::string& folder)
{
    std::vector<std::string> files;
    for (int n = 1;; ++n) {
        const std::string f = folder + "/printout-" + std::to_string(n) + ".pdf";
        if (!QFile::exists(QString::fromStdString(f)))
            return files;
        files.push_back(f);
    }
}

// The text of a PDF file, line by line as laid out, with every run of blanks made one.
std::string pdf_text(const std::string& path)
{
    QProcess p;
    p.start("pdftotext", {"-layout", QString::fromStdString(path), "-"});
    EXPECT_TRUE(p.waitForFinished(30000));
    return QString::fromUtf8(p.readAllStandardOutput()).simplified().toStdString();
}

// The first page of a PDF file rendered at 50 dots to the inch.
QImage pdf_picture(const std::string& path)
{
    QDir dir = QFileInfo(QString::fromStdString(path)).dir();
    const QString stem = dir.filePath("rendered");
    QProcess p;
    p.start("pdftoppm", {"-r", "50", "-png", "-singlefile", QString::fromStdString(path), stem});
    EXPECT_TRUE(p.waitForFinished(30000));
    return QImage(stem + ".png");
}

// The pixels darker than light grey inside r.
int dark_pixels(const QImage& img, QRect r)
{
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += qGray(img.pixel(x, y)) < 224;
    return n;
}
