#include "platform/stdctrls/StdLook.h"

#include "platform/graphics/QtCanvas.h"
#include "platform/stdctrls/QtStyle.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>
#include <QPointer>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOption>

#include <algorithm>

QColor QtColorOf(TColor c)
{
    const TColor rgb = ColorToRGB(c);
    return QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}

// The classic style when the toolkit has it, else the application's.
QStyle* ClassicStyle()
{
    static QPointer<QStyle> style;
    if (!style && qApp) {
        style = QStyleFactory::create(QStringLiteral("Windows"));
        if (style)
            style->setParent(qApp);
    }
    return style ? style.data() : QApplication::style();
}

// The style's palette in the platform's system colours.
QPalette SystemPalette()
{
    QPalette p;
    p.setColor(QPalette::Window, QtColorOf(clBtnFace));
    p.setColor(QPalette::Button, QtColorOf(clBtnFace));
    p.setColor(QPalette::Light, QtColorOf(clBtnHighlight));
    p.setColor(QPalette::Midlight, QtColorOf(cl3DLight));
    p.setColor(QPalette::Mid, QtColorOf(clBtnShadow));
    p.setColor(QPalette::Dark, QtColorOf(clBtnShadow));
    p.setColor(QPalette::Shadow, QtColorOf(cl3DDkShadow));
    p.setColor(QPalette::WindowText, QtColorOf(clWindowText));
    p.setColor(QPalette::ButtonText, QtColorOf(clBtnText));
    p.setColor(QPalette::Text, QtColorOf(clWindowText));
    p.setColor(QPalette::Base, QtColorOf(clWindow));
    p.setColor(QPalette::Highlight, QtColorOf(clHighlight));
    p.setColor(QPalette::HighlightedText, QtColorOf(clHighlightText));
    p.setColor(QPalette::Disabled, QPalette::WindowText, QtColorOf(clGrayText));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QtColorOf(clGrayText));
    p.setColor(QPalette::Disabled, QPalette::Text, QtColorOf(clGrayText));
    return p;
}

QRect QtRect(const TRect& r)
{
    return QRect(r.Left, r.Top, r.Width(), r.Height());
}

void InitStyleOption(QStyleOption& o, const TRect& r, bool enabled)
{
    o.rect = QtRect(r);
    o.palette = SystemPalette();
    o.state = enabled ? QStyle::State_Enabled : QStyle::State_None;
    o.direction = Qt::LeftToRight;
}

void DrawButtonLook(TCanvas& canvas, const TButtonLook& look)
{
    if (look.Rect.IsEmpty())
        return;
    PaintWithQt(canvas, [&](QPainter& p) {
        QStyleOptionButton o;
        InitStyleOption(o, look.Rect, look.Enabled);
        o.state |= look.Pressed ? QStyle::State_Sunken : QStyle::State_Raised;
        if (look.Focused)
            o.state |= QStyle::State_HasFocus;
        if (look.Default)
            o.features |= QStyleOptionButton::DefaultButton;
        ClassicStyle()->drawControl(QStyle::CE_PushButtonBevel, &o, &p, nullptr);
        if (look.Focused) {
            QStyleOptionFocusRect f;
            InitStyleOption(f, look.Rect, look.Enabled);
            f.rect = ClassicStyle()->subElementRect(QStyle::SE_PushButtonFocusRect, &o, nullptr);
            f.state |= QStyle::State_KeyboardFocusChange;
            ClassicStyle()->drawPrimitive(QStyle::PE_FrameFocusRect, &f, &p, nullptr);
        }
    });
}

void DrawGroupFrameLook(TCanvas& canvas, const TRect& rect, bool enabled)
{
    if (rect.IsEmpty())
        return;
    PaintWithQt(canvas, [&](QPainter& p) {
        QStyleOptionFrame o;
        InitStyleOption(o, rect, enabled);
        o.lineWidth = 1;
        o.midLineWidth = 0;
        o.state |= QStyle::State_Sunken;
        ClassicStyle()->drawPrimitive(QStyle::PE_FrameGroupBox, &o, &p, nullptr);
    });
}

namespace {
// The progress bar's blocks lie inside its frame and a margin of one pixel; each is two
// thirds as wide as it is high, two pixels apart.
struct TProgressBlocks {
    TRect Inner;
    int Width;
    int Pitch;
};

TProgressBlocks ProgressBlocksOf(const TRect& rect)
{
    TRect inner = rect;
    InflateRect(inner, -2, -2);
    const int width = std::max(1, inner.Height() * 2 / 3);
    return {inner, width, width + 2};
}
}  // namespace

int ProgressBlocks(const TProgressLook& look)
{
    const TProgressBlocks b = ProgressBlocksOf(look.Rect);
    const int64_t range = int64_t(look.Max) - look.Min;
    if (b.Inner.IsEmpty() || range <= 0)
        return 0;
    const int64_t done = std::clamp<int64_t>(int64_t(look.Position) - look.Min, 0, range);
    const int64_t filled = b.Inner.Width() * done / range;
    return static_cast<int>((filled + b.Pitch - 1) / b.Pitch);
}

void DrawProgressLook(TCanvas& canvas, const TProgressLook& look)
{
    if (look.Rect.IsEmpty())
        return;
    canvas.Brush()->SetStyle(TBrushStyle::bsSolid);
    canvas.Brush()->SetColor(clBtnFace);
    canvas.FillRect(look.Rect);
    TRect frame = look.Rect;
    Frame3D(canvas, frame, clBtnShadow, clBtnHighlight, 1);
    const TProgressBlocks b = ProgressBlocksOf(look.Rect);
    canvas.Brush()->SetColor(clHighlight);
    for (int i = 0, n = ProgressBlocks(look); i < n; ++i) {
        const int left = b.Inner.Left + i * b.Pitch;
        canvas.FillRect(Rect(left, b.Inner.Top, std::min(left + b.Width, b.Inner.Right), b.Inner.Bottom));
    }
}

void DrawEditLook(TCanvas& canvas, const TEditLook& look)
{
    if (look.Rect.IsEmpty())
        return;
    PaintWithQt(canvas, [&](QPainter& p) {
        QStyleOptionFrame o;
        InitStyleOption(o, look.Rect, look.Enabled);
        o.palette.setColor(QPalette::Base, QtColorOf(look.Enabled ? look.Color : clBtnFace));
        o.lineWidth = 2;
        o.midLineWidth = 0;
        o.state |= QStyle::State_Sunken;
        ClassicStyle()->drawPrimitive(QStyle::PE_PanelLineEdit, &o, &p, nullptr);
    });
}
