#pragma once
// A shown form with styled buttons on it, for the button tests.
#include "support/FormsTesting.h"

#include "controls/ColorBtns.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <memory>

// Counts its paints and clicks.
class TCountingButton : public TColor95Button {
public:
    explicit TCountingButton(TComponent* owner) : TColor95Button(owner)
    {
        OnClick = [this](TObject*) { ++Clicks; };
        OnDblClick = [this](TObject*) { ++DblClicks; };
    }
    int Paints = 0;
    int Clicks = 0;
    int DblClicks = 0;

protected:
    void Paint() override
    {
        ++Paints;
        TColor95Button::Paint();
    }
};

class ButtonFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        Form = std::make_unique<TForm>(nullptr);
        Form->SetColor(clBtnFace);
        Form->SetClientSize(300, 200);
        Button = AddButton(20, 20, 100, 30);
        Form->Show();
        QCoreApplication::processEvents();  // exposed: repaints at once reach the window
        Move(250, 180);  // the pointer starts off the buttons
    }
    void TearDown() override
    {
        Move(299, 199);
        Form.reset();
    }

    TCountingButton* AddButton(int left, int top, int width, int height, TWinControl* parent = nullptr)
    {
        auto* b = new TCountingButton(Form.get());
        b->SetParent(parent ? parent : Form.get());
        b->SetBounds(left, top, width, height);
        b->SetColor(0x4FFFFF);
        return b;
    }

    // Mouse actions in the button's own coordinates.
    void Move(int x, int y) { FormsTesting::SendMouse(Form.get(), FormsTesting::TMouseAction::Move, x, y); }
    void At(TControl* c, FormsTesting::TMouseAction a, int x, int y, TMouseButton b = TMouseButton::mbLeft)
    {
        FormsTesting::SendMouseTo(c, a, x, y, b);
    }
    void Press(TControl* c, int x, int y, TMouseButton b = TMouseButton::mbLeft)
    {
        At(c, FormsTesting::TMouseAction::Move, x, y);
        At(c, FormsTesting::TMouseAction::Press, x, y, b);
    }
    void Release(TControl* c, int x, int y, TMouseButton b = TMouseButton::mbLeft)
    {
        At(c, FormsTesting::TMouseAction::Release, x, y, b);
    }
    void Click(TControl* c) { FormsTesting::ClickControl(c); }

    // The button's pixel as the form shows it now, painted afresh.
    TColor PixelOf(TControl* c, int x, int y)
    {
        const TPixelStore& s = Form->RenderBackBuffer();
        return s.Pixel(c->Left() + x, c->Top() + y);
    }

    std::unique_ptr<TForm> Form;
    TCountingButton* Button = nullptr;
};
