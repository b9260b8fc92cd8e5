// One object group of a TMX map: its offset, its properties and its objects, each object a
// dictionary of texts ("name", "type", "x", "y", "width", "height" and its own properties).
#pragma once

#include <string>

#include "CCGeometry.h"
#include "CCMutableArray.h"
#include "CCTMXXMLParser.h"

namespace core2d {

class CCTMXObjectGroup : public CCObject {
public:
    CCTMXObjectGroup();
    ~CCTMXObjectGroup() override;

    virtual const CCPoint& getPositionOffset() { return m_tPositionOffset; }
    virtual void setPositionOffset(const CCPoint& offset) { m_tPositionOffset = offset; }
    virtual CCStringToStringDictionary* getProperties() { return m_pProperties; }
    virtual void setProperties(CCStringToStringDictionary* properties);
    virtual CCMutableArray<CCStringToStringDictionary*>* getObjects() { return m_pObjects; }
    virtual void setObjects(CCMutableArray<CCStringToStringDictionary*>* objects);

    const std::string& getGroupName() const { return m_sGroupName; }
    void setGroupName(const std::string& name) { m_sGroupName = name; }

    // The first object, in file order, whose "name" is objectName; null when none.
    CCStringToStringDictionary* objectNamed(const char* objectName);
    CCString* propertyNamed(const char* propertyName);

private:
    CCPoint m_tPositionOffset;  // pixels
    CCRefPtr<CCStringToStringDictionary> m_pProperties;
    CCRefPtr<CCMutableArray<CCStringToStringDictionary*>> m_pObjects;
    std::string m_sGroupName;
};

}  // namespace core2d
