// Decoding dialog templates as the resource compiler writes them, and refusing cut-short ones.
#include "kernel/dialog_template.h"
#include "kernel_fixture.h"

#include <gtest/gtest.h>

namespace {

// The dialog resource's bytes as the dialog manager gets them: found, loaded and locked.
std::vector<BYTE> dialogBytes(LPCSTR name)
{
    HINSTANCE instance = kerneltest::fixtureInstance();
    HRSRC found = FindResource(instance, name, RT_DIALOG);
    HGLOBAL loaded = LoadResource(instance, found);
    const auto* data = static_cast<const BYTE*>(LockResource(loaded));
    // When the lock gives null, both ends of the range are null and the result is an empty vector;
    // the size is then not asked for at all.
    std::vector<BYTE> bytes(data, data + (data ? SizeofResource(instance, found) : 0));
    // The bytes have been copied by now, so the result does not depend on the resource staying
    // loaded.
    GlobalUnlock(loaded);
    FreeResource(loaded);
    return bytes;
}

TEST(DialogTemplate, DecodesThePromptWithItsControls)
{
    auto dialog = platform::decodeDialogTemplate(dialogBytes(MAKEINTRESOURCE(2001)));
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->style, 0x80C000C0u); // popup, caption, modal frame, and the font flag
    EXPECT_EQ(dialog->x, 250);
    EXPECT_EQ(dialog->y, 175);
    EXPECT_EQ(dialog->cx, 170);
    EXPECT_EQ(dialog->cy, 96);
    EXPECT_EQ(dialog->caption, "");
    EXPECT_EQ(dialog->pointSize, 8);
    EXPECT_EQ(dialog->faceName, "Helv");
    // Stops the test on a wrong count, because the lines below index items 0 to 3 without a
    // further check.
    ASSERT_EQ(dialog->items.size(), 4u);

    const platform::DialogItem& label = dialog->items[0];
    EXPECT_EQ(label.className, "static");
    EXPECT_EQ(label.text, "&Password:");
    // 0xFFFF is -1 in a 16-bit id, the usual id for a label that the program never addresses.
    EXPECT_EQ(label.id, 0xFFFF);
    EXPECT_EQ(label.style, 0x50020000u);

    const platform::DialogItem& edit = dialog->items[1];
    EXPECT_EQ(edit.className, "edit");
    EXPECT_EQ(edit.id, 107);
    EXPECT_EQ(edit.style, 0x508100A0u); // child, visible, border, tab stop, password, auto scroll
    EXPECT_EQ(edit.x, 71);
    EXPECT_EQ(edit.cy, 14);

    EXPECT_EQ(dialog->items[2].className, "button");
    // Child, visible and tab stop, with 1 in the low bits for the default push button.
    EXPECT_EQ(dialog->items[2].style, 0x50010001u);
    EXPECT_EQ(dialog->items[3].text, "KARDAXMAIN");
    EXPECT_EQ(dialog->items[3].style, 0x50000003u);
}

TEST(DialogTemplate, EmptyPopupHasNoFontAndNoItems)
{
    auto dialog = platform::decodeDialogTemplate(dialogBytes("about"));
    ASSERT_TRUE(dialog);
    // The style lacks the font flag 0x40 that the prompt has, so the template carries no point
    // size or face name, and the decoder must leave the name empty instead of reading one.
    EXPECT_EQ(dialog->style, 0x80000000u);
    EXPECT_EQ(dialog->faceName, "");
    EXPECT_TRUE(dialog->items.empty());
    EXPECT_EQ(dialog->cx, 100);
}

TEST(DialogTemplate, EveryCutShortTemplateIsRefused)
{
    std::vector<BYTE> whole = dialogBytes(MAKEINTRESOURCE(2001));
    // An empty resource would let the loop below pass without trying anything.
    ASSERT_FALSE(whole.empty());
    // Tries each length from 0 to one byte short of the whole, so a cut may fall inside a number,
    // inside a string or between two controls. Passing the full length would be wrong here, as
    // that one decodes.
    for (std::size_t size = 0; size < whole.size(); ++size)
        EXPECT_FALSE(platform::decodeDialogTemplate(std::span<const BYTE>(whole).first(size))) << size;
}

// Uses bytes written out by hand to reach forms that the two fixture dialogs are not checked for.
TEST(DialogTemplate, NamedClassesNumberedMenusAndCreationData)
{
    const BYTE bytes[] = {0, 0, 0, 0x80, 1, 1,  0, 2, 0, 3, 0,    4,   0,   0xFF, 9,   0,   0, 'T', 0, 5,    0,   6,
                          0, 7, 0, 8,    0, 42, 0, 0, 0, 0, 0x50, 'G', 'a', 'u',  'g', 'e', 0, 0,   2, 0xAB, 0xCD};
    auto dialog = platform::decodeDialogTemplate(bytes);
    ASSERT_TRUE(dialog);
    // A menu given by number comes back as text with a hash sign in front.
    EXPECT_EQ(dialog->menu, "#9");
    EXPECT_EQ(dialog->caption, "T");
    ASSERT_EQ(dialog->items.size(), 1u);
    EXPECT_EQ(dialog->items[0].className, "Gauge");
    EXPECT_EQ(dialog->items[0].id, 42);
    // The creation data is kept as raw bytes, without its length.
    EXPECT_EQ(dialog->items[0].creationData, (std::vector<BYTE>{0xAB, 0xCD}));
    const BYTE unknownClass[] = {0, 0, 0, 0x80, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0,    0, 0, 0,
                                 0, 0, 0, 0,    0, 0, 0, 0, 0, 0, 0, 0, 0, 0x90, 0, 0};
    // The refusal covers the whole template: no dialog comes back, not even one without the
    // control.
    EXPECT_FALSE(platform::decodeDialogTemplate(unknownClass));
}

} // namespace
