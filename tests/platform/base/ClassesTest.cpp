#include "platform/base/Classes.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Units.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {
struct Probe : TComponent {
    Probe(TComponent* owner, std::vector<std::string>* log, std::string name)
        : TComponent(owner), Log(log), Id(std::move(name)) {}
    ~Probe() override { Log->push_back("free " + Id); }
    void Notification(TComponent* c, TOperation op) override
    {
        if (op != TOperation::opRemove)
            return;
        Log->push_back(Id + " hears " + c->Name().toStdString() + (c == Watched ? " (watched)" : "") + " go");
        if (c == Watched)
            Watched = nullptr;
    }
    std::vector<std::string>* Log;
    std::string Id;
    TComponent* Watched = nullptr;
};
}  // namespace

TEST(Component, OwnerFreesOwnedLastFirstAndSiblingsHearOfRemoval)
{
    std::vector<std::string> log;
    auto* root = new TComponent(nullptr);
    auto* a = new Probe(root, &log, "a");
    auto* b = new Probe(root, &log, "b");
    a->SetName("Alpha");
    b->SetName("Beta");
    a->Watched = b;
    EXPECT_EQ(root->FindComponent("ALPHA"), a);
    EXPECT_EQ(root->FindComponent("none"), nullptr);
    delete root;
    // The last created goes first, and its sibling hears of it before going itself.
    EXPECT_EQ(log, (std::vector<std::string>{"free b", "a hears Beta (watched) go", "free a"}));
}

TEST(Component, FreeNotificationAcrossOwners)
{
    std::vector<std::string> log;
    TComponent rootA(nullptr), rootB(nullptr);
    auto* watcher = new Probe(&rootA, &log, "w");
    auto* target = new Probe(&rootB, &log, "t");
    watcher->Watched = target;
    target->FreeNotification(watcher);
    delete target;
    EXPECT_EQ(watcher->Watched, nullptr);
}

TEST(Lists, IndexErrorsCarryTheGermanMessage)
{
    TList list;
    list.Add(nullptr);
    try {
        list.Get(3);
        FAIL();
    } catch (const EListError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Der Index der Liste überschreitet das Maximum (3)"));
    }
}

TEST(Lists, BitsOpenBitIsTheFirstClearOne)
{
    TBits bits;
    EXPECT_EQ(bits.OpenBit(), 0);
    bits.Set(0, true);
    bits.Set(1, true);
    bits.Set(2, true);
    EXPECT_EQ(bits.OpenBit(), 3);
    bits.Set(1, false);
    EXPECT_EQ(bits.OpenBit(), 1);
}

TEST(Lists, StringsSplitAndJoinWithCrLf)
{
    TStrings s;
    s.SetText("select *\r\nfrom x\nwhere y ");
    ASSERT_EQ(s.Count(), 3);
    EXPECT_EQ(s[2], QStringLiteral("where y "));
    EXPECT_EQ(s.Text(), QStringLiteral("select *\r\nfrom x\r\nwhere y \r\n"));
}

namespace {
std::vector<std::string> unitLog;
void StartA() { unitLog.push_back("start a"); }
void EndA() { unitLog.push_back("end a"); }
void StartB() { unitLog.push_back("start b"); }
void EndB() { unitLog.push_back("end b"); }
}  // namespace

TEST(Units, StartInOrderEndInReverseAfterExitProcs)
{
    unitLog.clear();
    {
        TUnitScope scope({{"A", StartA, EndA}, {"B", StartB, EndB}});
        AddExitProc([] { unitLog.push_back("exit"); });
    }
    EXPECT_EQ(unitLog, (std::vector<std::string>{"start a", "start b", "exit", "end b", "end a"}));
}

TEST(Units, ANestedStartSkipsRunningUnitsAndEndsOnlyWhatItStarted)
{
    unitLog.clear();
    {
        TUnitScope outer({{"A", StartA, EndA}});
        {
            TUnitScope inner({{"A", StartA, EndA}, {"B", StartB, EndB}});
        }
        unitLog.push_back("inner over");
    }
    EXPECT_EQ(unitLog, (std::vector<std::string>{"start a", "start b", "end b", "inner over", "end a"}));
}

TEST(Units, AFailingStartEndsTheUnitsItsCallStartedAndLeavesTheOthers)
{
    unitLog.clear();
    static constexpr auto Fail = [] { throw std::runtime_error("no"); };
    {
        TUnitScope outer({{"A", StartA, EndA}});
        EXPECT_THROW(TUnitScope({{"B", StartB, EndB}, {"F", +Fail, nullptr}}), std::runtime_error);
        unitLog.push_back("failed");
    }
    EXPECT_EQ(unitLog, (std::vector<std::string>{"start a", "start b", "end b", "failed", "end a"}));
}
