// JSON written in a test as text, parsed (a parse failure fails the test).
#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <json/json.h>

namespace vqtest {

inline Json::Value parseJson(const std::string& text)
{
    Json::Value v;
    Json::CharReaderBuilder b;
    std::string error;
    std::unique_ptr<Json::CharReader> reader(b.newCharReader());
    EXPECT_TRUE(reader->parse(text.data(), text.data() + text.size(), &v, &error)) << text;
    return v;
}

}  // namespace vqtest
