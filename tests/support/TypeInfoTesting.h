#pragma once
// What the class registry publishes for a class, and a form whose methods the drag and
// click events of a description bind to.
#include "platform/forms/Forms.h"
#include "platform/streaming/TypeInfo.h"

#include <QString>
#include <QStringList>

#include <set>

namespace TypeInfoTesting {

// The properties that a description may set on the class: of every property the class
// and its parents register, those that a lookup from the class finds.
inline std::set<QString> Published(const QString& className)
{
    std::set<QString> names;
    const TClassInfo* cls = TClassRegistry::Find(className);
    for (const TClassInfo* c = cls; c; c = c->Parent)
        for (const TPropInfo& p : c->Properties)
            if (cls->FindProperty(p.Name))
                names.insert(p.Name);
    return names;
}

// Each method notes its event in Heard: "drop", "over", "end", "start", "click".
class TDragForm : public TForm {
public:
    using TForm::TForm;
    static void Register()
    {
        RegisterClass<TDragForm, TForm>("TDragForm")
            .Method("DragDropped", &TDragForm::DragDropped)
            .Method("DraggedOver", &TDragForm::DraggedOver)
            .Method("DragEnded", &TDragForm::DragEnded)
            .Method("DragStarted", &TDragForm::DragStarted)
            .Method("Clicked", &TDragForm::Clicked);
    }
    void DragDropped(TObject*, TObject*, int, int) { Heard << QStringLiteral("drop"); }
    void DraggedOver(TObject*, TObject*, int, int, TDragState, bool&) { Heard << QStringLiteral("over"); }
    void DragEnded(TObject*, TObject*, int, int) { Heard << QStringLiteral("end"); }
    void DragStarted(TObject*, TObject*&) { Heard << QStringLiteral("start"); }
    void Clicked(TObject*) { Heard << QStringLiteral("click"); }
    QStringList Heard;

    // Fires the control's drag events and its click.
    static void FireEvents(TControl* c)
    {
        bool accept = true;
        TObject* dragObject = nullptr;
        c->OnDragDrop(c, nullptr, 1, 2);
        c->OnDragOver(c, nullptr, 1, 2, TDragState::dsDragMove, accept);
        c->OnEndDrag(c, nullptr, 1, 2);
        c->OnStartDrag(c, dragObject);
        c->OnClick(c);
    }
};

}  // namespace TypeInfoTesting
