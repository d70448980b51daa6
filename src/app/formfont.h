#pragma once

// The sizes the forms give for their fonts are character heights in pixels
// (the form's font height), not points: at those heights every caption fits
// its control as the forms lay them out.

#include <QAnyStringView>
#include <QFont>

inline QFont formFont(QAnyStringView family, int pixelHeight, bool bold = false)
{
    QFont font(family.toString());
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}
