/*
 * Checks how JSON text becomes a C++ record through a table that pairs each key with a pointer to
 * a member. Two sample structs supply such tables, one nested in the other, and the tests parse
 * literal bodies into the outer one. A body that is not a JSON object yields no record at all,
 * while a bad or absent key inside an object costs only that field, which keeps its default.
 */
#include "platform/json/json_record.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Inner {
    std::string code;
    int value = 0;
    // The table is a function-local static, built on the first call and then shared, so the
    // returned reference stays valid.
    static const engine::FieldMap<Inner>& Fields() {
        static const engine::FieldMap<Inner> fields{{"code", &Inner::code},
                                                    {"value", &Inner::value}};
        return fields;
    }
};

struct Outer {
    int status = 0;
    std::string message;
    Inner data;
    float ratio = 0;
    double weight = 0;
    bool flag = false;
    // The non-zero default tells a field left alone (7) from one overwritten with zero.
    int keepsDefault = 7;
    static const engine::FieldMap<Outer>& Fields() {
        static const engine::FieldMap<Outer> fields{{"status", &Outer::status},
                                                    {"message", &Outer::message},
                                                    {"data", &Outer::data},
                                                    {"ratio", &Outer::ratio},
                                                    {"weight", &Outer::weight},
                                                    {"flag", &Outer::flag},
                                                    {"keepsDefault", &Outer::keepsDefault}};
        return fields;
    }
};

TEST(JsonRecordTest, FillsFieldsByNameIncludingNestedRecords) {
    // The keys "x" and "other" have no table entry and must not disturb the rest; the integer 2
    // must fill a double.
    const auto record = engine::FromJson<Outer>(
        R"({"status": 1, "message": "hi", "data": {"code": "GIFT", "value": 100, "x": 1},
            "ratio": 0.5, "weight": 2, "flag": true, "keepsDefault": -3, "other": [1, 2]})");
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->status, 1);
    EXPECT_EQ(record->message, "hi");
    EXPECT_EQ(record->data.code, "GIFT");
    EXPECT_EQ(record->data.value, 100);
    EXPECT_FLOAT_EQ(record->ratio, 0.5f);
    EXPECT_DOUBLE_EQ(record->weight, 2.0);
    EXPECT_TRUE(record->flag);
    EXPECT_EQ(record->keepsDefault, -3);
}

TEST(JsonRecordTest, MissingAndWrongTypedKeysReadAsDefaults) {
    // Numbers must fit as well as match in type: 4294967297 is 2^32 + 1, which would become 1 if
    // cut to 32 bits, yet status must stay 0.
    const char* bodies[] = {
        "{}",
        R"({"status": "1", "message": 5, "data": "GIFT", "ratio": "x", "weight": null,
            "flag": 1, "keepsDefault": true})",
        R"({"status": 1.5, "data": [], "keepsDefault": 1e12})",
        R"({"status": 4294967297, "data": {"code": 3, "value": "100"}})",
    };
    for (const char* body : bodies) {
        const auto record = engine::FromJson<Outer>(body);
        ASSERT_TRUE(record.has_value()) << body;
        EXPECT_EQ(record->status, 0) << body;
        EXPECT_EQ(record->message, "") << body;
        EXPECT_EQ(record->data.code, "") << body;
        EXPECT_EQ(record->data.value, 0) << body;
        EXPECT_EQ(record->ratio, 0.0f) << body;
        EXPECT_EQ(record->weight, 0.0) << body;
        EXPECT_FALSE(record->flag) << body;
        EXPECT_EQ(record->keepsDefault, 7) << body;
    }
}

TEST(JsonRecordTest, IntegralFloatFillsAnIntField) {
    // What counts is the value, not the notation: -2e0 is exactly -2, whereas the 1.5 above is
    // refused.
    const auto record = engine::FromJson<Outer>(R"({"status": 1.0, "keepsDefault": -2e0})");
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->status, 1);
    EXPECT_EQ(record->keepsDefault, -2);
}

TEST(JsonRecordTest, BodyThatIsNotAnObjectGivesNoRecord) {
    // The last three are near misses: an unclosed object, text after a complete one, and a string
    // holding 0xFF, a byte that never occurs in UTF-8.
    for (const char* body : {"", "not json", "[1, 2]", "\"text\"", "1", "null", "{\"status\": 1",
                             "{\"status\": 1} trailing", "{\"message\": \"\xFF\"}"}) {
        EXPECT_FALSE(engine::FromJson<Outer>(body).has_value()) << body;
    }
}

}  // namespace
