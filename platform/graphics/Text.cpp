// Text through Qt: the font stand-in, measuring, TextOut/TextRect and DrawText with its
// flags and the "&" accelerator rule.

#include "platform/graphics/QtCanvas.h"
#include "platform/graphics/Raster.h"

#include "platform/base/SysUtils.h"

#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

using namespace GraphicsRaster;

namespace {
// The classic dialog fonts are not on Linux; Liberation Sans has the same metrics as Arial,
// the usual stand-in for them.
QString FamilyOf(const QString& name)
{
    static const QStringList standIns = {QStringLiteral("MS Sans Serif"), QStringLiteral("MS Shell Dlg"),
                                         QStringLiteral("MS Shell Dlg 2")};
    for (const QString& s : standIns)
        if (name.compare(s, Qt::CaseInsensitive) == 0)
            return QStringLiteral("Liberation Sans");
    return name;
}

void RequireApplication()
{
    if (!QGuiApplication::instance())
        throw EInvalidOperation(QStringLiteral("Text kann ohne Anwendungsobjekt nicht gezeichnet werden"));
}

// A font asked for, with its metrics.
struct TFontEntry {
    QString Name;
    int Height = 0;
    uint32_t Style = 0;
    TFontPitch Pitch = TFontPitch::fpDefault;
    QFont Font;
    std::optional<QFontMetrics> Metrics;
    // Ascent and descent rounded up, as a cell height counts whole pixels.
    int Ascent = 0;
    int Descent = 0;
    int LineHeight() const { return Ascent + Descent; }
    bool Is(const TFont& font) const
    {
        return Metrics && Name == font.Name() && Height == font.Height() && Style == font.Style().Bits() &&
               Pitch == font.Pitch();
    }
};

// The fonts asked for last: a window paints with a few fonts in turn (a grid's titles and
// cells), and making one anew costs more than drawing its text.
const TFontEntry& FontEntry(const TFont& font)
{
    RequireApplication();
    // Kept for the process and never destroyed: Qt's font objects must not outlive the
    // application object in a static destructor. A new application object starts afresh.
    static auto* cache = new std::array<TFontEntry, 8>;
    static size_t next = 0;
    static const QCoreApplication* cacheApp = nullptr;
    if (cacheApp != QCoreApplication::instance()) {
        for (TFontEntry& e : *cache)
            e.Metrics.reset();
        cacheApp = QCoreApplication::instance();
    }
    for (const TFontEntry& e : *cache)
        if (e.Is(font))
            return e;
    TFontEntry& entry = (*cache)[next];
    next = (next + 1) % cache->size();
    entry.Name = font.Name();
    entry.Height = font.Height();
    entry.Style = font.Style().Bits();
    entry.Pitch = font.Pitch();
    entry.Font = QtFontOf(font);
    entry.Metrics.emplace(entry.Font);
    const QFontMetricsF exact(entry.Font);
    entry.Ascent = static_cast<int>(std::ceil(exact.ascent() - 1e-6));
    entry.Descent = static_cast<int>(std::ceil(exact.descent() - 1e-6));
    return entry;
}

QColor QtColor(TColor c)
{
    const TColor rgb = ColorToRGB(c);
    return QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}

// One line of text as shown: the characters drawn and the indexes of the underlined ones.
struct TTextLine {
    QString Text;
    std::vector<int> Underlined;
};

// "&x" shows x underlined, "&&" shows one "&", a final single "&" shows nothing.
TTextLine StripPrefixes(const QString& s)
{
    TTextLine line;
    line.Text.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] != u'&') {
            line.Text.append(s[i]);
            continue;
        }
        if (i + 1 >= s.size())
            break;
        ++i;
        if (s[i] != u'&')
            line.Underlined.push_back(static_cast<int>(line.Text.size()));
        line.Text.append(s[i]);
    }
    return line;
}

struct TLayout {
    const QFontMetrics& Metrics;
    int Ascent;
    bool ExpandTabs;
    int TabWidth;

    // Width of text; with tab expansion, tabs move to the next multiple of eight average
    // character widths from the line's start; without it, they take no room.
    int Width(const QString& text) const
    {
        if (!text.contains(u'\t'))
            return Metrics.horizontalAdvance(text);
        int x = 0;
        const QStringList parts = text.split(u'\t');
        for (qsizetype i = 0; i < parts.size(); ++i) {
            if (i > 0 && ExpandTabs && TabWidth > 0)
                x = (x / TabWidth + 1) * TabWidth;
            x += Metrics.horizontalAdvance(parts[i]);
        }
        return x;
    }
};

// Splits a line at spaces so that each line fits maxWidth; a word wider than that keeps a
// line of its own. The spaces at a break are dropped.
std::vector<TTextLine> WrapLine(const TTextLine& line, const TLayout& layout, int maxWidth)
{
    std::vector<TTextLine> out;
    const QString& s = line.Text;
    const qsizetype n = s.size();
    auto emitLine = [&](qsizetype from, qsizetype to) {
        TTextLine l;
        l.Text = s.mid(from, to - from);
        for (int u : line.Underlined)
            if (u >= from && u < to)
                l.Underlined.push_back(static_cast<int>(u - from));
        out.push_back(std::move(l));
    };
    qsizetype start = 0;
    while (true) {
        // The first word always stays on the line.
        qsizetype end = start;
        while (end < n && s[end] == u' ')
            ++end;
        while (end < n && s[end] != u' ')
            ++end;
        while (end < n) {
            qsizetype next = end;
            while (next < n && s[next] == u' ')
                ++next;
            if (next >= n)
                break;
            qsizetype wordEnd = next;
            while (wordEnd < n && s[wordEnd] != u' ')
                ++wordEnd;
            if (layout.Width(s.mid(start, wordEnd - start)) > maxWidth)
                break;
            end = wordEnd;
        }
        emitLine(start, end);
        qsizetype next = end;
        while (next < n && s[next] == u' ')
            ++next;
        if (next >= n)
            break;
        start = next;
    }
    return out;
}

std::vector<TTextLine> LayoutLines(const QString& text, unsigned flags, const TLayout& layout, int maxWidth)
{
    QStringList hard;
    if (flags & DT_SINGLELINE) {
        // Line breaks do not break a single line; they are not shown.
        QString one = text;
        one.remove(u'\r');
        one.remove(u'\n');
        hard.append(one);
    } else {
        QString t = text;
        t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        t.replace(u'\r', u'\n');
        hard = t.split(u'\n');
    }
    std::vector<TTextLine> lines;
    for (const QString& h : hard) {
        TTextLine line = (flags & DT_NOPREFIX) ? TTextLine{h, {}} : StripPrefixes(h);
        if ((flags & DT_WORDBREAK) && !(flags & DT_SINGLELINE)) {
            for (TTextLine& l : WrapLine(line, layout, maxWidth))
                lines.push_back(std::move(l));
        } else {
            lines.push_back(std::move(line));
        }
    }
    return lines;
}

void DrawLine(QPainter& p, const TTextLine& line, int x, int y, const TLayout& layout)
{
    const QFontMetrics& m = layout.Metrics;
    const int baseline = y + layout.Ascent;
    if (!line.Text.contains(u'\t')) {
        p.drawText(QPoint(x, baseline), line.Text);
    } else {
        const QStringList parts = line.Text.split(u'\t');
        int cx = 0;
        for (qsizetype i = 0; i < parts.size(); ++i) {
            if (i > 0 && layout.ExpandTabs && layout.TabWidth > 0)
                cx = (cx / layout.TabWidth + 1) * layout.TabWidth;
            p.drawText(QPoint(x + cx, baseline), parts[i]);
            cx += m.horizontalAdvance(parts[i]);
        }
    }
    // Accelerator underlines: one pixel line under the character, in the text colour.
    for (int u : line.Underlined) {
        const int ux = x + layout.Width(line.Text.left(u));
        const int uw = m.horizontalAdvance(line.Text.mid(u, 1));
        const int uy = baseline + std::max(1, m.underlinePos());
        p.fillRect(QRect(ux, uy, uw, std::max(1, m.lineWidth())), p.pen().color());
    }
}
}  // namespace

QFont QtFontOf(const TFont& font)
{
    QFont f(FamilyOf(font.Name()));
    f.setStyleHint(font.Pitch() == TFontPitch::fpFixed ? QFont::Monospace : QFont::SansSerif);
    if (font.Pitch() == TFontPitch::fpFixed)
        f.setFixedPitch(true);
    f.setBold(font.Style().Contains(TFontStyle::fsBold));
    f.setItalic(font.Style().Contains(TFontStyle::fsItalic));
    f.setUnderline(font.Style().Contains(TFontStyle::fsUnderline));
    f.setStrikeOut(font.Style().Contains(TFontStyle::fsStrikeOut));
    // Grey-level antialiasing only: the same pixels on every screen.
    f.setStyleStrategy(QFont::NoSubpixelAntialias);
    // Heights beyond the coordinate range are drawn at its end.
    int h = std::clamp(font.Height(), -MaxCoordinate, MaxCoordinate);
    if (h == 0)
        h = -11;
    if (h < 0) {
        f.setPixelSize(-h);
    } else {
        // A positive height is the cell height (ascent + descent).
        f.setPixelSize(h);
        const QFontMetricsF m(f);
        const int cell = static_cast<int>(std::ceil(m.ascent() - 1e-6) + std::ceil(m.descent() - 1e-6));
        if (cell > 0 && cell != h)
            f.setPixelSize(static_cast<int>(std::clamp<int64_t>((int64_t(h) * h + cell / 2) / cell, 1, MaxCoordinate)));
    }
    return f;
}

void PaintWithQt(TCanvas& canvas, const std::function<void(QPainter&)>& paint)
{
    TPixelStore* store = canvas.Store();
    const TRect clip = TCanvasAccess::DeviceClip(canvas);
    if (!store || clip.IsEmpty())
        return;
    QImage image(reinterpret_cast<uchar*>(store->Bits()), store->Width(), store->Height(),
                 static_cast<qsizetype>(store->Width()) * 4, QImage::Format_RGB32);
    {
        QPainter p(&image);
        p.setClipRect(QRect(clip.Left, clip.Top, clip.Width(), clip.Height()));
        p.translate(canvas.Origin().X, canvas.Origin().Y);
        paint(p);
    }
    canvas.Changed();
}

// ---------------------------------------------------------------------------
TSize TCanvas::TextExtent(const QString& text)
{
    const TFontEntry& e = FontEntry(FFont);
    return {e.Metrics->horizontalAdvance(text), e.LineHeight()};
}

void TCanvas::TextOut(int x, int y, const QString& text)
{
    const TFontEntry& e = FontEntry(FFont);
    const TSize size{e.Metrics->horizontalAdvance(text), e.LineHeight()};
    const TBrushPaint brush = BrushPaintOf(FBrush, FOrigin);
    if (brush.Visible()) {
        TTarget t = TCanvasAccess::Target(*this);
        TRect cell = Bounds(x + FOrigin.X, y + FOrigin.Y, size.cx, size.cy);
        t.FillRect(cell, brush.Pixel);
    }
    const QColor colour = QtColor(FFont.Color());
    PaintWithQt(*this, [&](QPainter& p) {
        p.setFont(e.Font);
        p.setPen(colour);
        p.drawText(QPoint(x, y + e.Ascent), text);
    });
    FPenPos = {x + size.cx, y};
}

void TCanvas::TextRect(const TRect& r, int x, int y, const QString& text)
{
    const TFontEntry& e = FontEntry(FFont);
    TCanvasStateGuard guard(*this);
    IntersectClipRect(r);
    const TBrushPaint brush = BrushPaintOf(FBrush, FOrigin);
    if (brush.Visible()) {
        TTarget t = TCanvasAccess::Target(*this);
        TRect d = r;
        OffsetRect(d, FOrigin.X, FOrigin.Y);
        t.FillRect(d, brush.Pixel);
    }
    const QColor colour = QtColor(FFont.Color());
    PaintWithQt(*this, [&](QPainter& p) {
        p.setFont(e.Font);
        p.setPen(colour);
        p.drawText(QPoint(x, y + e.Ascent), text);
    });
}

int DrawText(TCanvas& canvas, const QString& text, TRect& rect, unsigned flags)
{
    const TFontEntry& e = FontEntry(*canvas.Font());
    const QFontMetrics& m = *e.Metrics;
    if (text.isEmpty()) {
        if (flags & DT_CALCRECT) {
            rect.Right = rect.Left;
            rect.Bottom = rect.Top;
        }
        return 0;
    }
    const TLayout layout{m, e.Ascent, (flags & DT_EXPANDTABS) != 0, 8 * m.averageCharWidth()};
    const std::vector<TTextLine> lines = LayoutLines(text, flags, layout, rect.Width());
    const int lineHeight = e.LineHeight();
    const int height = lineHeight * static_cast<int>(lines.size());
    std::vector<int> widths;
    int width = 0;
    for (const TTextLine& l : lines) {
        widths.push_back(layout.Width(l.Text));
        width = std::max(width, widths.back());
    }
    if (flags & DT_CALCRECT) {
        rect.Right = rect.Left + width;
        rect.Bottom = rect.Top + height;
        return height;
    }

    int y = rect.Top;
    if (flags & DT_SINGLELINE) {
        if (flags & DT_VCENTER)
            y = rect.Top + (rect.Height() - lineHeight) / 2;
        else if (flags & DT_BOTTOM)
            y = rect.Bottom - lineHeight;
    }
    TCanvasStateGuard guard(canvas);
    if (!(flags & DT_NOCLIP))
        canvas.IntersectClipRect(rect);
    std::vector<int> xs;
    for (int w : widths) {
        if (flags & DT_CENTER)
            xs.push_back(rect.Left + (rect.Width() - w) / 2);
        else if (flags & DT_RIGHT)
            xs.push_back(rect.Right - w);
        else
            xs.push_back(rect.Left);
    }
    // A solid brush paints the text cells' background.
    const TBrushPaint brush = BrushPaintOf(*canvas.Brush(), canvas.Origin());
    if (brush.Visible()) {
        TTarget t = TCanvasAccess::Target(canvas);
        const TPoint o = canvas.Origin();
        for (size_t i = 0; i < lines.size(); ++i)
            t.FillRect(Bounds(xs[i] + o.X, y + static_cast<int>(i) * lineHeight + o.Y, widths[i], lineHeight),
                       brush.Pixel);
    }
    const bool rtl = (flags & DT_RTLREADING) != 0;
    const QColor colour = QtColor(canvas.Font()->Color());
    PaintWithQt(canvas, [&](QPainter& p) {
        p.setFont(e.Font);
        p.setPen(colour);
        p.setLayoutDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
        for (size_t i = 0; i < lines.size(); ++i)
            DrawLine(p, lines[i], xs[i], y + static_cast<int>(i) * lineHeight, layout);
    });
    return height;
}
