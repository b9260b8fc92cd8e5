// A retaining map of engine objects over a standard ordered map. It never replaces the value
// stored under an existing key.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "CCObject.h"

namespace core2d {

template <class K = std::string, class T = CCObject*>
class CCMutableDictionary : public CCObject {
public:
    typedef std::map<K, T> CCObjectMap;
    typedef typename CCObjectMap::iterator CCObjectMapIter;

    CCMutableDictionary() : m_bBegin(false) {}
    ~CCMutableDictionary() override { removeAllObjects(); }

    unsigned int count() const { return static_cast<unsigned int>(m_Map.size()); }

    std::vector<K> allKeys() const
    {
        std::vector<K> keys;
        keys.reserve(m_Map.size());
        for (const auto& kv : m_Map)
            keys.push_back(kv.first);
        return keys;
    }

    std::vector<K> allKeysForObject(T object) const
    {
        std::vector<K> keys;
        for (const auto& kv : m_Map)
            if (kv.second == object)
                keys.push_back(kv.first);
        return keys;
    }

    T objectForKey(const K& key)
    {
        auto it = m_Map.find(key);
        return it == m_Map.end() ? nullptr : it->second;
    }

    // Stores the pair only when the key is absent; false (and nothing retained) otherwise.
    bool setObject(T pObject, const K& key)
    {
        auto inserted = m_Map.insert(std::make_pair(key, pObject));
        if (!inserted.second)
            return false;
        pObject->retain();  // the dictionary's own reference of each value
        return true;
    }

    void removeObjectForKey(const K& key)
    {
        auto it = m_Map.find(key);
        if (it == m_Map.end() || !it->second)
            return;
        T value = it->second;
        m_Map.erase(it);
        value->release();  // the dictionary's own reference of each value
    }

    bool begin()
    {
        if (m_Map.empty())
            return false;
        m_MapIter = m_Map.begin();
        m_bBegin = true;
        return true;
    }

    T next(K* key = nullptr)
    {
        if (!m_bBegin)
            return nullptr;
        T value = m_MapIter->second;
        if (key)
            *key = m_MapIter->first;
        ++m_MapIter;
        if (m_MapIter == m_Map.end())
            m_bBegin = false;
        return value;
    }

    void end() { m_bBegin = false; }
    // The name scripts see for end().
    void endToLua() { end(); }

    void removeAllObjects()
    {
        CCObjectMap old;
        old.swap(m_Map);
        m_bBegin = false;
        for (auto& kv : old)
            if (kv.second)
                kv.second->release();  // the dictionary's own reference of each value
    }

    // An owned copy (count 1) holding the same pairs; ends src's iteration.
    static CCMutableDictionary<K, T>* dictionaryWithDictionary(CCMutableDictionary<K, T>* srcDict)
    {
        CCMutableDictionary<K, T>* result = new CCMutableDictionary<K, T>();
        K key;
        if (srcDict->begin()) {
            while (T value = srcDict->next(&key))
                result->setObject(value, key);
        }
        srcDict->end();
        return result;
    }

private:
    CCObjectMap m_Map;
    bool m_bBegin;
    CCObjectMapIter m_MapIter;
};

}  // namespace core2d
