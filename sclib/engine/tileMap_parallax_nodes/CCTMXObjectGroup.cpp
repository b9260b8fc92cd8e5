/*
 * Holds one object group's properties and object list, each created empty by the constructor and
 * replaceable by the setters, and looks objects and properties up by name.
 */
#include "CCTMXObjectGroup.h"

namespace core2d {

CCTMXObjectGroup::CCTMXObjectGroup()
    : m_pProperties(CCRefPtr<CCStringToStringDictionary>::adopt(new CCStringToStringDictionary())),
      m_pObjects(CCRefPtr<CCMutableArray<CCStringToStringDictionary*>>::adopt(new CCMutableArray<CCStringToStringDictionary*>()))
{
}

CCTMXObjectGroup::~CCTMXObjectGroup() = default;

void CCTMXObjectGroup::setProperties(CCStringToStringDictionary* properties)
{
    m_pProperties = properties;
}

void CCTMXObjectGroup::setObjects(CCMutableArray<CCStringToStringDictionary*>* objects)
{
    m_pObjects = objects;
}

CCStringToStringDictionary* CCTMXObjectGroup::objectNamed(const char* objectName)
{
    if (!m_pObjects || !objectName)
        return nullptr;
    // Scans in file order and returns the first match; objects without a "name" entry are passed
    // over, and a null objectName gives null.
    for (CCStringToStringDictionary* object : *m_pObjects) {
        CCString* name = object->objectForKey("name");
        if (name && name->m_sString == objectName)
            return object;
    }
    return nullptr;
}

CCString* CCTMXObjectGroup::propertyNamed(const char* propertyName)
{
    if (!m_pProperties || !propertyName)
        return nullptr;
    return m_pProperties->objectForKey(propertyName);
}

}  // namespace core2d
