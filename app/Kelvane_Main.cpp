#include "app/Kelvane_Main.h"

#include "platform/streaming/TypeInfo.h"

TfrmKelvane* frmKelvane = nullptr;

namespace {
void KelvaneMainStart()
{
    RegisterClass<TfrmKelvane, TForm>("TfrmKelvane");
}
}  // namespace

TUnitEntry KelvaneMainUnit()
{
    return {"Kelvane_Main", &KelvaneMainStart, nullptr};
}
