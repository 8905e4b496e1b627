/*
 * Draws the button, the group frame and the edit field by filling in a toolkit style option and
 * letting the classic style paint it on the canvas through PaintWithQt. InitStyleOption supplies
 * the common base of rectangle, palette and enabled state, and the draw functions then add their
 * own flags. The colour, palette and style helpers also serve the scroll bar drawing.
 */
#include "platform/stdctrls/StdLook.h"

#include "QtStyle.h"
#include "platform/graphics/QtCanvas.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>
#include <QPointer>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOption>

#include <algorithm>

// System colours such as clBtnFace stand for an entry in a table, so they are resolved to real RGB
// before the channels are taken apart.
QColor QtColorOf(TColor c)
{
    const TColor rgb = ColorToRGB(c);
    return QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}

// The classic style when the toolkit has it, else the application's.
QStyle* ClassicStyle()
{
    // The application owns the style and deletes it with itself. The guarded pointer then turns
    // null, so a later application gets a new style instead of a dangling one.
    static QPointer<QStyle> style;
    if (!style && qApp) {
        // Null when the toolkit lacks this style; the application's style is then used and the
        // next call tries again.
        style = QStyleFactory::create(QStringLiteral("Windows"));
        if (style)
            style->setParent(qApp);
    }
    return style ? style.data() : QApplication::style();
}

// The style's palette in the platform's system colours.
QPalette SystemPalette()
{
    // Built afresh on every call, so a changed system colour shows at the next drawing.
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
    // Must follow the general settings above: setting a role without a group covers all groups and
    // would overwrite the grey text.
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
    // Assigns the state outright, so callers add flags such as State_Sunken after this call, not
    // before.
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
            // The focus rectangle needs an option type of its own; its place comes from the style,
            // which works it out from the button's option.
            QStyleOptionFocusRect f;
            InitStyleOption(f, look.Rect, look.Enabled);
            f.rect = ClassicStyle()->subElementRect(QStyle::SE_PushButtonFocusRect, &o, nullptr);
            // The Windows style can leave the focus rectangle out when this flag is missing.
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

void DrawEditLook(TCanvas& canvas, const TEditLook& look)
{
    if (look.Rect.IsEmpty())
        return;
    PaintWithQt(canvas, [&](QPainter& p) {
        QStyleOptionFrame o;
        InitStyleOption(o, look.Rect, look.Enabled);
        // The style fills the field with the Base colour. A disabled field takes the button face
        // and ignores look.Color.
        o.palette.setColor(QPalette::Base, QtColorOf(look.Enabled ? look.Color : clBtnFace));
        o.lineWidth = 2;
        o.midLineWidth = 0;
        o.state |= QStyle::State_Sunken;
        ClassicStyle()->drawPrimitive(QStyle::PE_PanelLineEdit, &o, &p, nullptr);
    });
}
