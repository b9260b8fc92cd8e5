// One item in the player's bag: exactly the fields of an item record, copied by value, with
// the readers and writers that scripts and windows use.
#pragma once

#include "ItemInfo.h"

namespace VIZeridu {
class SCDataTransStream;
}  // namespace VIZeridu

class Item {
public:
    explicit Item(const ItemInfo& info) : info(info) {}
    // The engine's item command carries no field layout of its own yet: every number starts
    // at 0, the texts empty and no gems, whatever the stream holds.
    explicit Item(VIZeridu::SCDataTransStream& stream);

    // The item itself as a record.
    const ItemInfo& getData() const { return info; }
    // The record to change in place (scripts reach it as getData). It is the item's only member,
    // so a box of it sits at the item's address and is emptied with the item's boxes.
    ItemInfo* editData() { return &info; }
    // Every field from the record, as a new item of it would have.
    void setData(const ItemInfo& record) { info = record; }

    unsigned int getID() const { return static_cast<uint32_t>(info.id); }
    void setID(unsigned int id) { info.id = static_cast<int32_t>(id); }
    int getrealID() const { return info.realid; }
    // The low 8 bits, read back signed.
    int getPostion() const { return info.ucPosition; }
    void setPosition(int position) { info.ucPosition = static_cast<int8_t>(static_cast<uint8_t>(position)); }
    unsigned short getPlace() const { return info.usPlace; }
    void setPlace(int place) { info.usPlace = static_cast<uint16_t>(place); }
    int getOwnerID() const { return info.idOwner; }
    void setOwnerID(int id) { info.idOwner = id; }
    int getIconID() const { return info.uIcon; }
    void setIconID(int id) { info.uIcon = id; }
    const char* getName() const { return info.strName.getData(); }
    void setName(const char* name) { info.strName = VIZeridu::SCString(name ? name : ""); }
    unsigned int getIdType() const { return static_cast<uint32_t>(info.idType); }
    void setIdType(unsigned int type) { info.idType = static_cast<int32_t>(type); }
    bool isCanLeaveUp() const { return info.bShowEquipLevUp != 0; }
    void setCanLeaveUp(bool can) { info.bShowEquipLevUp = can ? 1 : 0; }
    unsigned short getAmount() const { return info.usAmount; }
    void setAmount(int amount) { info.usAmount = static_cast<uint16_t>(amount); }
    const char* getTip() const { return info.strTip.getData(); }
    void setTip(const char* tip) { info.strTip = VIZeridu::SCString(tip ? tip : ""); }
    unsigned int getPrice() const { return static_cast<uint32_t>(info.dwPrice); }
    void setPrice(unsigned int price) { info.dwPrice = static_cast<int32_t>(price); }
    unsigned short getMonopoly() const { return info.usMonopoly; }
    void setMonopoly(int monopoly) { info.usMonopoly = static_cast<uint16_t>(monopoly); }
    unsigned char getColor() const { return info.ucColor; }
    void setColor(int colour) { info.ucColor = static_cast<uint8_t>(colour); }
    unsigned int getIdNeedReel() const { return static_cast<uint32_t>(info.idNeedReel); }
    void setIdNeedReel(unsigned int reel) { info.idNeedReel = static_cast<int32_t>(reel); }
    // The byte as 0 ... 255.
    int getucGemAmount() const { return static_cast<uint8_t>(info.ucGemAmount); }
    // A copy of gem i; a default gem outside the list (scripts may ask for any index).
    GemInfo getVecGem(int i) const;
    unsigned int getBinding() const { return info.nBinding; }
    int getPos() const { return info.pos; }
    int getBagType() const { return info.bagType; }

private:
    ItemInfo info;
};
