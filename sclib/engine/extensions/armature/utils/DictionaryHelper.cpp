/*
 * Reads members and elements of parsed rapidjson values, giving a shared null value or the
 * caller's default instead of touching a value of the wrong type or an index out of range. The
 * public getters all go through member and element and then check the JSON type. member keeps, per
 * thread, the last object and member index it hit, so lookups made in key order scan little.
 * toFloat holds doubles to the float range.
 */
#include "DictionaryHelper.h"

#include <cfloat>
#include <climits>

#include "rapidjson/document.h"

namespace core2d {

namespace {

// A default-constructed rapidjson value is JSON null; being static, it gives every failed lookup a
// reference that outlives the call.
const rapidjson::Value& nullValue()
{
    static const rapidjson::Value value;
    return value;
}

// Compares exactly length bytes, so names holding a zero byte compare in full; the caller has
// already matched the lengths.
bool sameText(const char* a, const char* b, rapidjson::SizeType length)
{
    for (rapidjson::SizeType i = 0; i < length; ++i)
        if (a[i] != b[i])
            return false;
    return true;
}

// Where the last lookup on this thread found its member. Files list an object's keys in about
// the order the readers ask for them, so the search for the next key starts after that member
// and usually ends at once.
thread_local const rapidjson::Value* t_lastObject = nullptr;
thread_local rapidjson::SizeType t_lastIndex = 0;

// The member's value, or null when root is no object or lacks the member. Readers look up
// every key of every object, so this is their hot loop.
const rapidjson::Value& member(const rapidjson::Value& root, const char* key)
{
    if (!key || !root.IsObject())
        return nullValue();
    rapidjson::SizeType length = 0;
    while (key[length])
        ++length;
    const rapidjson::Value::ConstMemberIterator members = root.MemberBegin();
    const rapidjson::SizeType count = root.MemberCount();
    // The search resumes after the last hit only in the same object, and wraps to 0 after its last
    // member: with 5 members and last index 3, the order is 4, 0, 1, 2, 3. Every member is still
    // tried, so the cache changes only the order; with duplicate keys, though, the one found
    // depends on where the search starts.
    const rapidjson::SizeType start = &root == t_lastObject && t_lastIndex + 1 < count ? t_lastIndex + 1 : 0;
    for (rapidjson::SizeType n = 0; n < count; ++n) {
        const rapidjson::SizeType i = start + n < count ? start + n : start + n - count;
        const rapidjson::Value& name = members[i].name;
        if (name.GetStringLength() == length && sameText(name.GetString(), key, length)) {
            // Remembered only on a hit; a miss leaves the cache as it was.
            t_lastObject = &root;
            t_lastIndex = i;
            return members[i].value;
        }
    }
    return nullValue();
}

const rapidjson::Value& element(const rapidjson::Value& array, int idx)
{
    // The sign is checked before the cast, so a negative idx never becomes a huge unsigned index.
    if (!array.IsArray() || idx < 0 || static_cast<rapidjson::SizeType>(idx) >= array.Size())
        return nullValue();
    return array[static_cast<rapidjson::SizeType>(idx)];
}

float toFloat(const rapidjson::Value& value, float def)
{
    if (!value.IsNumber())
        return def;
    // GetDouble also converts integer values, so JSON integers read as floats too.
    const double number = value.GetDouble();
    // Clamped because converting a double beyond the float range to float is undefined behavior;
    // 1e40 gives FLT_MAX.
    if (number > FLT_MAX)
        return FLT_MAX;
    if (number < -FLT_MAX)
        return -FLT_MAX;
    return static_cast<float>(number);
}

}  // namespace

DictionaryHelper* DictionaryHelper::shareHelper()
{
    // A function-local static is built once, even when first calls race, and lives until the
    // program ends.
    static DictionaryHelper helper;
    return &helper;
}

const rapidjson::Value& DictionaryHelper::getSubDictionary_json(const rapidjson::Value& root, const char* key)
{
    return member(root, key);
}

const rapidjson::Value& DictionaryHelper::getSubDictionary_json(const rapidjson::Value& root, const char* key,
                                                                 int idx)
{
    return element(member(root, key), idx);
}

const rapidjson::Value& DictionaryHelper::getSubDictionary_json(const rapidjson::Value& root, int idx)
{
    return element(root, idx);
}

int DictionaryHelper::getIntValue_json(const rapidjson::Value& root, const char* key, int def)
{
    const rapidjson::Value& value = member(root, key);
    // IsInt holds only for integers within int range, so 3000000000 gives def.
    return value.IsInt() ? value.GetInt() : def;
}

float DictionaryHelper::getFloatValue_json(const rapidjson::Value& root, const char* key, float def)
{
    return toFloat(member(root, key), def);
}

bool DictionaryHelper::getBooleanValue_json(const rapidjson::Value& root, const char* key, bool def)
{
    const rapidjson::Value& value = member(root, key);
    return value.IsBool() ? value.GetBool() : def;
}

const char* DictionaryHelper::getStringValue_json(const rapidjson::Value& root, const char* key, const char* def)
{
    const rapidjson::Value& value = member(root, key);
    return value.IsString() ? value.GetString() : def;
}

int DictionaryHelper::getArrayCount_json(const rapidjson::Value& root, const char* key, int def)
{
    const rapidjson::Value& value = member(root, key);
    if (!value.IsArray())
        return def;
    // Size is unsigned, so a count above INT_MAX is clamped rather than turning negative.
    return value.Size() > static_cast<rapidjson::SizeType>(INT_MAX) ? INT_MAX : static_cast<int>(value.Size());
}

float DictionaryHelper::getFloatValueFromArray_json(const rapidjson::Value& root, const char* arrayKey, int idx,
                                                    float def)
{
    return toFloat(element(member(root, arrayKey), idx), def);
}

const char* DictionaryHelper::getStringValueFromArray_json(const rapidjson::Value& root, const char* arrayKey,
                                                           int idx, const char* def)
{
    const rapidjson::Value& value = element(member(root, arrayKey), idx);
    return value.IsString() ? value.GetString() : def;
}

bool DictionaryHelper::checkObjectExist_json(const rapidjson::Value& root, const char* key)
{
    // Unlike member, this uses HasMember and leaves the lookup cache untouched; key and IsObject
    // are checked first because HasMember expects an object.
    return key && root.IsObject() && root.HasMember(key);
}

bool DictionaryHelper::checkObjectExist_json(const rapidjson::Value& root, int index)
{
    return root.IsArray() && index >= 0 && static_cast<rapidjson::SizeType>(index) < root.Size();
}

}  // namespace core2d
