/*
 * Controls that turn the calls they receive into lines of Log, so a test can compare a run of
 * events as plain text. The probe logs first and then passes mouse and click calls on to its base
 * class, except the wheel; the box logs and stops there. Both read Fill while painting, so a new
 * Fill shows after the next paint. Place attaches a control to its parent and sets its bounds.
 */
#pragma once
// Small controls for the forms tests: they record what reaches them and paint one colour.

#include "platform/forms/Forms.h"

#include <QString>
#include <QStringList>

// The wheel as a text line: "wheel -120 at 3,4" (client position), " ctrl" when held.
inline QString WheelLine(const TControl* c, TShiftState s, int delta, TPoint screen)
{
    // The wheel position arrives in screen coordinates, so it is converted before it is logged.
    const TPoint p = c->ScreenToClient(screen);
    return QStringLiteral("wheel %1 at %2,%3%4")
        .arg(delta)
        .arg(p.X)
        .arg(p.Y)
        .arg(s.Contains(TShiftStateItem::ssCtrl) ? " ctrl" : "");
}

// Records messages and mouse handlers as text lines ("down 3,4", "enter", "click").
class TProbe : public TGraphicControl {
public:
    explicit TProbe(TComponent* owner, TColor fill = clRed) : TGraphicControl(owner), Fill(fill) {}
    QStringList Log;
    TColor Fill;
    // Starts true, so a false reading shows that MouseUp ran and found no capture.
    bool CaptureAtMouseUp = true;
    bool UsesWheel = false;
    // The clip of the latest Paint in the control's own coordinates: for a probe at (10, 10), a
    // form part of (15, 12, 25, 17) arrives as (5, 2, 15, 7).
    TRect ClipAtPaint;
    int Paints = 0;
    using TControl::ControlStyleRef;

protected:
    void Paint() override
    {
        ++Paints;
        ClipAtPaint = Canvas()->ClipRect();
        Canvas()->Brush()->SetColor(Fill);
        // Wider than the control: the parent's clip keeps it inside.
        Canvas()->FillRect(Rect(-10, -10, Width() + 10, Height() + 10));
    }
    void MouseDown(TMouseButton b, TShiftState s, int x, int y) override
    {
        Log << QStringLiteral("down%1 %2,%3%4")
                   .arg(b == TMouseButton::mbLeft ? "" : " right")
                   .arg(x)
                   .arg(y)
                   .arg(s.Contains(TShiftStateItem::ssDouble) ? " double" : "");
        TGraphicControl::MouseDown(b, s, x, y);
    }
    void MouseMove(TShiftState s, int x, int y) override
    {
        Log << QStringLiteral("move %1,%2").arg(x).arg(y);
        TGraphicControl::MouseMove(s, x, y);
    }
    void MouseUp(TMouseButton b, TShiftState s, int x, int y) override
    {
        // Read before the base handler runs, so it is the state on entry, whatever the base does
        // with the capture.
        CaptureAtMouseUp = MouseCapture();
        Log << QStringLiteral("up %1,%2").arg(x).arg(y);
        TGraphicControl::MouseUp(b, s, x, y);
    }
    bool DoMouseWheel(TShiftState s, int delta, TPoint pos) override
    {
        Log << WheelLine(this, s, delta, pos);
        return UsesWheel;
    }
    void Click() override
    {
        Log << QStringLiteral("click");
        TGraphicControl::Click();
    }
    void DblClick() override
    {
        Log << QStringLiteral("dblclick");
        TGraphicControl::DblClick();
    }
    void CMMouseEnter(TMessage& m) override
    {
        Log << QStringLiteral("enter");
        TGraphicControl::CMMouseEnter(m);
    }
    void CMMouseLeave(TMessage& m) override
    {
        Log << QStringLiteral("leave");
        TGraphicControl::CMMouseLeave(m);
    }
};

// A windowed control that fills itself with one colour.
class TBox : public TCustomControl {
public:
    explicit TBox(TComponent* owner, TColor fill = clBlue) : TCustomControl(owner), Fill(fill) {}
    TColor Fill;
    QStringList Log;

protected:
    void Paint() override
    {
        Canvas()->Brush()->SetColor(Fill);
        Canvas()->FillRect(ClientRect());
    }
    void MouseDown(TMouseButton, TShiftState, int x, int y) override { Log << QStringLiteral("down %1,%2").arg(x).arg(y); }
    bool DoMouseWheel(TShiftState s, int delta, TPoint pos) override
    {
        Log << WheelLine(this, s, delta, pos);
        return true;
    }
    void CMMouseEnter(TMessage&) override { Log << QStringLiteral("enter"); }
    void CMMouseLeave(TMessage&) override { Log << QStringLiteral("leave"); }
};

// Returns the pointer with its concrete type, so a control can be created, placed and stored in
// one expression. The last two numbers are width and height, not right and bottom.
template <class C>
C* Place(TWinControl* parent, C* c, int l, int t, int w, int h)
{
    c->SetParent(parent);
    c->SetBounds(l, t, w, h);
    return c;
}
