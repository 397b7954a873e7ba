#pragma once

#include <concepts>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

template <class Record>
class FieldMap;

// A record the mapper can fill: it declares its fields once, in a static `Fields()`.
template <class Record>
concept JsonRecordType = std::default_initializable<Record> && requires {
    { Record::Fields() } -> std::same_as<const FieldMap<Record>&>;
};

namespace json_detail {

// Readers for one value; `value` is null when the key is missing. A missing or wrong-typed
// value leaves `out` as it is (the record's default).
void Read(const nlohmann::json* value, int& out);
void Read(const nlohmann::json* value, float& out);
void Read(const nlohmann::json* value, double& out);
void Read(const nlohmann::json* value, bool& out);
void Read(const nlohmann::json* value, std::string& out);

// Parses `text`; the result is empty unless it is a JSON object. Never throws.
std::optional<nlohmann::json> ParseObject(std::string_view text);

}  // namespace json_detail

// One named field of `Record`: a JSON key and the member it fills.
template <class Record>
class FieldEntry {
public:
    FieldEntry(std::string_view name, int Record::*member) : FieldEntry(name, Plain(member)) {}
    FieldEntry(std::string_view name, float Record::*member) : FieldEntry(name, Plain(member)) {}
    FieldEntry(std::string_view name, double Record::*member) : FieldEntry(name, Plain(member)) {}
    FieldEntry(std::string_view name, bool Record::*member) : FieldEntry(name, Plain(member)) {}
    FieldEntry(std::string_view name, std::string Record::*member)
        : FieldEntry(name, Plain(member)) {}
    // A nested record, filled from a nested JSON object.
    template <JsonRecordType Nested>
    FieldEntry(std::string_view name, Nested Record::*member)
        : FieldEntry(name, Reader([member](Record& record, const nlohmann::json* value) {
                         if (value != nullptr && value->is_object()) {
                             Nested::Fields().Fill(record.*member, *value);
                         }
                     })) {}

    const std::string& name() const { return name_; }
    void Fill(Record& record, const nlohmann::json* value) const { read_(record, value); }

private:
    using Reader = std::function<void(Record&, const nlohmann::json*)>;

    FieldEntry(std::string_view name, Reader read) : name_(name), read_(std::move(read)) {}

    template <class T>
    static Reader Plain(T Record::*member) {
        return [member](Record& record, const nlohmann::json* value) {
            json_detail::Read(value, record.*member);
        };
    }

    std::string name_;
    Reader read_;
};

// The fields of a record by JSON key name. Filling sets each listed field from the key of the
// same name, ignores every other key and never throws.
template <class Record>
class FieldMap {
public:
    FieldMap(std::initializer_list<FieldEntry<Record>> fields) : fields_(fields) {}

    // Fills the listed fields of `record` from the JSON object `object`.
    void Fill(Record& record, const nlohmann::json& object) const {
        for (const FieldEntry<Record>& field : fields_) {
            const nlohmann::json* value = nullptr;
            if (object.is_object()) {
                const auto found = object.find(field.name());
                if (found != object.end()) value = &*found;
            }
            field.Fill(record, value);
        }
    }

private:
    std::vector<FieldEntry<Record>> fields_;
};

// Maps a JSON text onto a new `Record`: no record unless the text is a JSON object; missing and
// wrong-typed keys keep the record's defaults (0 / empty), unknown keys are ignored.
template <JsonRecordType Record>
std::optional<Record> FromJson(std::string_view text) {
    try {
        std::optional<nlohmann::json> object = json_detail::ParseObject(text);
        if (!object) return std::nullopt;
        Record record{};
        Record::Fields().Fill(record, *object);
        return record;
    } catch (...) {
        return std::nullopt;  // out of memory while copying strings: report no record
    }
}

}  // namespace engine
