/*
 * Asks the toolkit for desktop settings: the message font, the standard message icons and the
 * lines scrolled per wheel step. Before touching the toolkit, the functions check that the running
 * application is a full QApplication, as a plain QCoreApplication has no fonts or style. Without
 * one they return false, null or a default, and the setter does nothing.
 */
#include "platform/forms/Desktop.h"

#include <QApplication>
#include <QFont>
#include <QFontInfo>
#include <QIcon>
#include <QImage>
#include <QStyle>

#include <algorithm>
#include <cmath>

// The caller's font is written at the very end, so a false result leaves it untouched.
bool GetSystemMessageFont(TFont& font)
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return false;
    const QFont f = QApplication::font("QMessageBox");
    if (f.family().isEmpty())
        return false;
    // A font sized in points reports -1 here and is converted below: at 96 pixels per inch, 9
    // points give 9 * 96 / 72 = 12 pixels.
    int pixels = f.pixelSize();
    if (pixels <= 0) {
        const qreal points = f.pointSizeF() > 0 ? f.pointSizeF() : QFontInfo(f).pointSizeF();
        if (points <= 0)
            return false;
        pixels = static_cast<int>(std::lround(points * ScreenPixelsPerInch / 72.0));
    }
    TFontStyles style;
    if (f.bold())
        style.Include(TFontStyle::fsBold);
    if (f.italic())
        style.Include(TFontStyle::fsItalic);
    if (f.underline())
        style.Include(TFontStyle::fsUnderline);
    if (f.strikeOut())
        style.Include(TFontStyle::fsStrikeOut);
    font.SetName(f.family());
    // By the Windows convention a negative height measures the characters without their internal
    // leading.
    font.SetHeight(-pixels);
    font.SetStyle(style);
    font.SetCharset(DEFAULT_CHARSET);
    return true;
}

std::unique_ptr<TIcon> LoadSystemIcon(int id)
{
    QStyle::StandardPixmap which;
    switch (id) {
    case IDI_HAND: which = QStyle::SP_MessageBoxCritical; break;
    case IDI_QUESTION: which = QStyle::SP_MessageBoxQuestion; break;
    case IDI_EXCLAMATION: which = QStyle::SP_MessageBoxWarning; break;
    case IDI_ASTERISK: which = QStyle::SP_MessageBoxInformation; break;
    default: return nullptr;
    }
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()) || !QApplication::style())
        return nullptr;
    const QIcon icon = QApplication::style()->standardIcon(which);
    QImage image = icon.pixmap(32, 32).toImage();
    if (image.isNull())
        return nullptr;
    // The icon may come back in another size, and the copy below relies on exactly 32 rows of 32
    // pixels.
    if (image.size() != QSize(32, 32))
        image = image.scaled(32, 32, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    image = image.convertToFormat(QImage::Format_ARGB32);
    std::vector<uint32_t> pixels(32 * 32);
    for (int y = 0; y < 32; ++y) {
        const auto* line = reinterpret_cast<const uint32_t*>(image.constScanLine(y));
        std::copy(line, line + 32, pixels.begin() + y * 32);
    }
    auto result = std::make_unique<TIcon>();
    result->SetPixels(32, 32, std::move(pixels));
    return result;
}

int WheelScrollLines()
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return 3;
    // A setting of 0 is reported as 1, so a wheel step still moves something.
    return std::max(1, QApplication::wheelScrollLines());
}

void SetWheelScrollLines(int lines)
{
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        QApplication::setWheelScrollLines(lines);
}
