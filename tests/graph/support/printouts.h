// Reading back what printing wrote: the PDF files in a folder, their text and
// their first page as a picture.
#pragma once

#include <QImage>
#include <QRect>

#include <string>
#include <vector>

// The files "printout-1.pdf", "printout-2.pdf" ... of the folder, in order.
std::vector<std::string> printouts_in(const std::string& folder);
// The text of a PDF file, line by line as laid out, with every run of blanks made one.
std::string pdf_text(const std::string& path);

// The first page of a PDF file rendered at 50 dots to the inch.
QImage pdf_picture(const std::string& path);
// The pixels darker than light grey inside r.
int dark_pixels(const QImage& img, QRect r);
