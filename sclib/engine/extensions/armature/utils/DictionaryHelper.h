// Typed reads of parsed JSON values for the armature reader. Every read checks the value's JSON
// type first: a missing member, JSON null, a value of another type or an index out of range
// gives the caller's default, so damaged files never reach the parser library's assertions.
#pragma once

#include "rapidjson/fwd.h"

namespace core2d {

class DictionaryHelper {
public:
    static DictionaryHelper* shareHelper();

    // The member key of an object, element idx of its array member key, or element idx of an
    // array; a null value when there is none.
    const rapidjson::Value& getSubDictionary_json(const rapidjson::Value& root, const char* key);
    const rapidjson::Value& getSubDictionary_json(const rapidjson::Value& root, const char* key, int idx);
    const rapidjson::Value& getSubDictionary_json(const rapidjson::Value& root, int idx);

    // A JSON integer that fits 32 bits (2.0 and 1.5 are not integers).
    int getIntValue_json(const rapidjson::Value& root, const char* key, int def = 0);
    // Any JSON number, held to the float range.
    float getFloatValue_json(const rapidjson::Value& root, const char* key, float def = 0.0f);
    bool getBooleanValue_json(const rapidjson::Value& root, const char* key, bool def = false);
    // Text owned by the document.
    const char* getStringValue_json(const rapidjson::Value& root, const char* key, const char* def = nullptr);
    int getArrayCount_json(const rapidjson::Value& root, const char* key, int def = 0);
    float getFloatValueFromArray_json(const rapidjson::Value& root, const char* arrayKey, int idx, float def = 0.0f);
    const char* getStringValueFromArray_json(const rapidjson::Value& root, const char* arrayKey, int idx,
                                             const char* def = nullptr);

    // Whether root is not null and has the member key (of any value).
    bool checkObjectExist_json(const rapidjson::Value& root, const char* key);
    // Whether root is an array with more than index elements.
    bool checkObjectExist_json(const rapidjson::Value& root, int index);
};

}  // namespace core2d
