#pragma once
// The progress bar: Position between Min and Max, stepped by Step.

#include "platform/forms/Controls.h"
#include "platform/stdctrls/StdLook.h"

class TProgressBar : public TCustomControl {
public:
    explicit TProgressBar(TComponent* AOwner);

    int Min() const { return FMin; }
    void SetMin(int v);
    int Max() const { return FMax; }
    void SetMax(int v);
    // Kept within Min..Max.
    int Position() const { return FPosition; }
    void SetPosition(int v);
    int Step() const { return FStep; }
    void SetStep(int v) { FStep = v; }
    // Stored by descriptions, without effect here.
    bool Smooth() const { return FSmooth; }
    void SetSmooth(bool v) { FSmooth = v; }

    // Advances by Step; past Max the position starts over from Min.
    void StepIt();
    // Advances by delta, kept within Min..Max.
    void StepBy(int delta);

protected:
    void Paint() override;

private:
    TProgressLook Look() const { return {ClientRect(), FMin, FMax, FPosition}; }
    // Repaints when the blocks shown change; a change within a block draws nothing new.
    void Changed();

    int FBlocksPainted = -1;
    int FMin = 0;
    int FMax = 100;
    int FPosition = 0;
    int FStep = 10;
    bool FSmooth = false;
};
