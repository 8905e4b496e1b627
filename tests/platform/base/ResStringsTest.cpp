// String tables: a string is read by table and ident, with its text as written; a missing
// table or ident is an error.
#include "platform/base/ResStrings.h"
#include "platform/base/SysUtils.h"

#include <gtest/gtest.h>

TEST(ResStrings, ReadsTheTextAfterTheFirstEquals)
{
    EXPECT_EQ(LoadResString({"EXTDIALOGS", "KindConfirmation"}), QStringLiteral("Bestätigung"));
    EXPECT_EQ(LoadResString({"EXTDIALOGS", "ButtonYesToAll"}), QStringLiteral("A&lle Ja"));
    EXPECT_EQ(LoadResString({"ExtDialogs", "ButtonOK"}), QStringLiteral("OK"));
}

TEST(ResStrings, MissingTableOrIdentRaises)
{
    EXPECT_THROW(LoadResString({"EXTDIALOGS", "NoSuchIdent"}), EResNotFound);
    EXPECT_THROW(LoadResString({"EXTDIALOGS", "Button"}), EResNotFound);
    EXPECT_THROW(LoadResString({"NOSUCHTABLE", "KindError"}), EResNotFound);
}
