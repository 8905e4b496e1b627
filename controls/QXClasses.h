#pragma once
// The buffered graphic control, a list that owns its objects, and the time alarmer.

#include "platform/base/Classes.h"
#include "platform/base/Units.h"
#include "platform/forms/Controls.h"
#include "platform/graphics/Graphics.h"

#include <memory>

// A window-less control that paints from an off-screen bitmap: a derived control renders
// its whole look into FBuffer when its settings or its size change, and a paint copies
// only the part that the platform asks for.
class TQXGraphicControl : public TGraphicControl {
public:
    explicit TQXGraphicControl(TComponent* AOwner);
    ~TQXGraphicControl() override;

    // Rebuilds the buffer and draws all of it at once.
    virtual void Redraw();
    // Gives the buffer the control's size: a new bitmap when the size differs, the old one
    // is never resized or drawn into. Derived controls render their look here, after the
    // inherited call.
    virtual void RebuildBuffer();

protected:
    // Rebuilds when the size changed, then copies the clip rectangle from the buffer.
    void Paint() override;

    std::unique_ptr<TBitmap> FBuffer;
};

// A list that owns its objects (each held at most once): destroying it frees them all,
// index 0 first.
class TObjectsList : public TList {
public:
    ~TObjectsList() override;
    int Add(TObject* Item) { return TList::Add(Item); }
    // Raises EListError beyond the list.
    TObject* GetItem(int Index) const { return static_cast<TObject*>(Get(Index)); }
};

class TTimeAlarmer : public TObject {
public:
    TTimeAlarmer();
    ~TTimeAlarmer() override;

private:
    std::unique_ptr<TObject> FOwnedObject;
    std::unique_ptr<TObjectsList> FList;
};

// The one time alarmer, from the unit's start to program exit.
extern TTimeAlarmer* TimeAlarmer;
// Exit procedure: frees TimeAlarmer.
void FreeTimeAlarmer();

// Creates TimeAlarmer (freed by an exit procedure) and registers TQXGraphicControl.
TUnitEntry QXClassesUnit();
