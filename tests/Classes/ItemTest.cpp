// One bag item: what its writers keep of a value, its gems as an independent copy, and the
// item an engine command stream makes.
#include <gtest/gtest.h>

#include "Item.h"
#include "SCDataTransStream.h"

namespace {

// Every writer gets the same int. Position reads back as a signed byte (300→44, 200→-56,
// 70000→112). Place, amount and monopoly keep 16 unsigned bits (-1→65535, 70000→4464). Colour
// reads back as an unsigned byte (-1→255).
TEST(ItemTest, WritersKeepTheLowBitsOfTheirFieldAndReadersGiveThemBack)
{
    struct Case {
        int written;
        int position, place, amount, monopoly, colour;
    };
    const Case cases[] = {
        {300, 44, 300, 300, 300, 44},
        {200, -56, 200, 200, 200, 200},
        {-1, -1, 65535, 65535, 65535, 255},
        {70000, 112, 4464, 4464, 4464, 112},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        Item item{ItemInfo()};
        item.setPosition(c.written);
        item.setPlace(c.written);
        item.setAmount(c.written);
        item.setMonopoly(c.written);
        item.setColor(c.written);
        EXPECT_EQ(item.getPostion(), c.position);
        EXPECT_EQ(item.getPlace(), c.place);
        EXPECT_EQ(item.getAmount(), c.amount);
        EXPECT_EQ(item.getMonopoly(), c.monopoly);
        EXPECT_EQ(item.getColor(), c.colour);
    }

    // The wide fields keep full unsigned 32-bit values up to 4294967295, and a null tip reads back
    // as empty text.
    Item item{ItemInfo()};
    item.setID(4000000000u);
    item.setIdType(3000000000u);
    item.setPrice(4294967295u);
    item.setIdNeedReel(7);
    item.setOwnerID(-3);
    item.setIconID(77);
    item.setCanLeaveUp(true);
    item.setName("Eel");
    item.setTip(nullptr);
    EXPECT_EQ(item.getID(), 4000000000u);
    EXPECT_EQ(item.getIdType(), 3000000000u);
    EXPECT_EQ(item.getPrice(), 4294967295u);
    EXPECT_EQ(item.getIdNeedReel(), 7u);
    EXPECT_EQ(item.getOwnerID(), -3);
    EXPECT_EQ(item.getIconID(), 77);
    EXPECT_TRUE(item.isCanLeaveUp());
    EXPECT_STREQ(item.getName(), "Eel");
    EXPECT_STREQ(item.getTip(), "");
    // The record the item hands out is the item's own fields.
    EXPECT_EQ(item.getData().id, static_cast<int32_t>(4000000000u));
}

TEST(ItemTest, GemsAreCopiedWithTheRecordAndOutsideIndicesGiveADefaultGem)
{
    ItemInfo source;
    source.ucGemAmount = -2;  // the byte as sent: 254
    source.vecGem = {{1, 501}, {2, 502}};
    source.strName = "Pearl";
    Item item(source);
    // -2 stored in the count byte reads back as 254, so the getter widens the byte as unsigned.
    EXPECT_EQ(item.getucGemAmount(), 254);
    EXPECT_EQ(item.getVecGem(1).idType, 502u);
    EXPECT_EQ(item.getVecGem(0).ucPos, 1);
    // Indices below zero, just past the last gem and far beyond any size all give a zero-filled
    // gem instead of failing.
    for (int outside : {-1, 2, 1 << 30}) {
        EXPECT_EQ(item.getVecGem(outside).idType, 0u) << outside;
        EXPECT_EQ(item.getVecGem(outside).ucPos, 0) << outside;
    }

    // Changing either side leaves the other alone.
    source.vecGem[0].idType = 999;
    source.vecGem.clear();
    source.strName = "Changed";
    EXPECT_EQ(item.getData().vecGem.size(), 2u);
    EXPECT_EQ(item.getVecGem(0).idType, 501u);
    EXPECT_STREQ(item.getName(), "Pearl");

    // keep is a copy of the record, so reassigning and renaming the item afterward leaves its two
    // gems and its name as they were.
    const ItemInfo keep = item.getData();
    item = Item(ItemInfo());
    item.setName("Other");
    EXPECT_EQ(keep.vecGem.size(), 2u);
    EXPECT_STREQ(keep.strName.getData(), "Pearl");
}

TEST(ItemTest, AnItemFromACommandStreamStartsEveryNumberAtZero)
{
    // After the command, the stream holds eight nonzero ints, yet every field checked below comes
    // out zero and the name comes out empty.
    VIZeridu::SCDataTransStream* stream = new VIZeridu::SCDataTransStream(1008);
    for (int i = 0; i < 8; ++i)
        stream->writeInt(0x7F7F7F7F);
    stream->readCommand();
    const Item item(*stream);
    // The stream is released once the item is built, and the assertions after this read only the
    // item's own record.
    stream->release();
    const ItemInfo& info = item.getData();
    EXPECT_EQ(info.id, 0);
    EXPECT_EQ(info.realid, 0);
    EXPECT_EQ(info.exeffect, 0);
    EXPECT_EQ(info.usAmount, 0);
    EXPECT_EQ(info.idType, 0);
    EXPECT_TRUE(info.vecGem.empty());
    EXPECT_STREQ(info.strName.getData(), "");
}

}  // namespace
