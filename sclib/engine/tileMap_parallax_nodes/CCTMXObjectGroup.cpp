#include "CCTMXObjectGroup.h"

namespace core2d {

CCTMXObjectGroup::CCTMXObjectGroup()
    : m_pProperties(new CCStringToStringDictionary()), m_pObjects(new CCMutableArray<CCStringToStringDictionary*>())
{
}

CCTMXObjectGroup::~CCTMXObjectGroup()
{
    CC_SAFE_RELEASE(m_pObjects);
    CC_SAFE_RELEASE(m_pProperties);
}

void CCTMXObjectGroup::setProperties(CCStringToStringDictionary* properties)
{
    CC_SAFE_RETAIN(properties);
    CC_SAFE_RELEASE(m_pProperties);
    m_pProperties = properties;
}

void CCTMXObjectGroup::setObjects(CCMutableArray<CCStringToStringDictionary*>* objects)
{
    CC_SAFE_RETAIN(objects);
    CC_SAFE_RELEASE(m_pObjects);
    m_pObjects = objects;
}

CCStringToStringDictionary* CCTMXObjectGroup::objectNamed(const char* objectName)
{
    if (!m_pObjects || !objectName)
        return nullptr;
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
