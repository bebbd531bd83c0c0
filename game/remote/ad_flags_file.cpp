/*
 * Parses the ad-flags text as JSON and walks it into entry structs, guided by one table of known
 * keys. The reader and the checker share the walker and differ in the report callback: the
 * reader's stops at the first error, while the checker's collects every problem and goes on. The
 * checker then makes a second pass over the same JSON for rules that the types alone cannot
 * express, such as delay digits and repeated packages. Delay texts stay strings in the entries;
 * parseDelaySeconds turns them into numbers separately.
 */
#include "game/remote/ad_flags_file.hpp"

#include <algorithm>
#include <functional>
#include <limits>
#include <map>
#include <variant>

#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;
using Entry = AdsToShowFlagStruct;

/// A known key of an entry and the member it fills.
struct Key {
    const char* name;
    // The alternative held here also fixes the JSON type demanded: a bool member needs a boolean,
    // and both string kinds need a string.
    std::variant<bool Entry::*, std::string Entry::*, std::optional<std::string> Entry::*> member;
    bool delay = false;  // holds a whole number of seconds
};

// The walker and the checker both read this table. A member added to the struct needs a row here,
// or its key is reported as unknown and its default stays. Rows marked true also get the checker's
// digit test.
const Key kKeys[] = {
    {"BundleId", &Entry::BundleId},
    {"ShowAdsFlag", &Entry::ShowAdsFlag},
    {"DoShowMediatedBanner", &Entry::DoShowMediatedBanner},
    {"DoShowMediatedAppOpen", &Entry::DoShowMediatedAppOpen},
    {"DoShowAppOpenAfterAd", &Entry::DoShowAppOpenAfterAd},
    {"ShowCustomNativeAdsFlag", &Entry::ShowCustomNativeAdsFlag},
    {"ShowBannerAdsFlag", &Entry::ShowBannerAdsFlag},
    {"ShowAppOpenAdsFlag", &Entry::ShowAppOpenAdsFlag},
    {"ShowRewardedAdsFlag", &Entry::ShowRewardedAdsFlag},
    {"ShowInGameAds", &Entry::ShowInGameAds},
    {"InGameAdsDelayTime", &Entry::InGameAdsDelayTime, true},
    {"IsAdmobLimited", &Entry::IsAdmobLimited},
    {"DoShowAdsOnVehiclePickup", &Entry::DoShowAdsOnVehiclePickup},
    {"BundleVersionCode", &Entry::BundleVersionCode},
    {"InterstitialAdDelayTime", &Entry::InterstitialAdDelayTime, true},
    {"RewardedAdDelayTime", &Entry::RewardedAdDelayTime, true},
};

// The match is exact, including case: "bundleid" is not found and counts as an unknown key.
const Key* findKey(std::string_view name) {
    for (const Key& k : kKeys)
        if (name == k.name) return &k;
    return nullptr;
}

// Makes file text fit for a one-line message: it is cut after 40 bytes, and dumping it as JSON
// adds the quotes and escapes line breaks and control characters.
std::string quoted(const std::string& s) {
    constexpr std::size_t kShown = 40;
    const std::string shown = s.size() > kShown ? s.substr(0, kShown) + "..." : s;
    // The cut can fall inside a multi-byte UTF-8 character. The replace handler substitutes the
    // broken bytes, where the default handler would throw.
    return json(shown).dump(-1, ' ', false, json::error_handler_t::replace);
}

/// "the number 120", "true", "null", "the string \"x\"", "an array", "an object".
std::string describe(const json& v) {
    switch (v.type()) {
        case json::value_t::null: return "null";
        case json::value_t::boolean: return v.get<bool>() ? "true" : "false";
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
        case json::value_t::number_float: return "the number " + v.dump();
        case json::value_t::string: return "the string " + quoted(v.get<std::string>());
        case json::value_t::array: return "an array";
        case json::value_t::object: return "an object";
        // Covers the library's binary and discarded kinds, which a successful parse of JSON text
        // does not produce.
        default: return "a value of another kind";
    }
}

/// Walks a parsed file into `out`. Every problem goes to `report`, which answers whether to go
/// on (the checker) or stop (the reader). `walk` returns false when an error was reported.
class Walker {
public:
    using Report = std::function<bool(AdFlagsProblem)>;
    // Use a new walker for each walk: the flags and the current entry are not reset between walks.
    explicit Walker(Report report) : report_(std::move(report)) {}

    bool walk(const json& root, AdsToShowFlagStructList& out) {
        if (!root.is_object()) return fail("the file", "expected an object with the key \"AdIds\", got " + describe(root));
        const auto ids = root.find("AdIds");
        // A missing "AdIds" is no error for the reader, and out.AdIds stays nothing. The checker
        // adds its own error for this case.
        if (ids == root.end()) return clean_;
        if (!ids->is_array()) return fail("\"AdIds\"", "expected an array of entries, got " + describe(*ids));
        // Entries are gathered in a local vector and handed over only after the loop, so a stopped
        // walk leaves `out` untouched and no half-read list gets out.
        std::vector<Entry> entries;
        entries.reserve(ids->size());
        for (std::size_t i = 0; i < ids->size(); ++i) {
            Entry e;
            // Set before the entry is read, so that its problems carry this index. Problems with
            // the root or with "AdIds" itself come earlier and carry none.
            current_ = i;
            entry((*ids)[i], i, e);
            if (stop_) return false;
            // When the report says to go on, a faulty entry is still added, with defaults for the
            // members that could not be read. This keeps positions equal to the file's indexes.
            entries.push_back(std::move(e));
        }
        out.AdIds = std::move(entries);
        return clean_;
    }

    /// The label of entry `index`: `AdIds[3]`, with its package when it names one.
    static std::string label(const json& entry, std::size_t index) {
        std::string at = "AdIds[" + std::to_string(index) + "]";
        if (entry.is_object()) {
            const auto id = entry.find("BundleId");
            // The package is added only when it is a string, because this label is also used for
            // entries whose "BundleId" has the wrong type.
            if (id != entry.end() && id->is_string()) at += " (" + quoted(id->get<std::string>()) + ")";
        }
        return at;
    }

private:
    /// Reads entry `index` into `e`; stops at a problem when the report says so.
    void entry(const json& v, std::size_t index, Entry& e) {
        const std::string at = label(v, index);
        if (!v.is_object()) {
            fail(at, "expected an object, got " + describe(v));
            return;
        }
        // The library's default object type sorts its keys, so problems within an entry come in
        // key order, not in the order written in the file.
        for (auto item = v.begin(); item != v.end(); ++item) {
            const std::string& name = item.key();
            const json& value = item.value();
            const Key* key = findKey(name);
            if (key == nullptr) {
                warn(at + ": " + quoted(name), "not a key of this format; it is ignored");
                if (stop_) return;
                continue;
            }
            const std::string where = at + ": \"" + key->name + "\"";
            // The visit calls the lambda with the member pointer of the right type, and `if
            // constexpr` compiles only the matching branch for each one.
            const bool ok = std::visit(
                [&](auto member) {
                    using M = std::remove_reference_t<decltype(e.*member)>;
                    if constexpr (std::is_same_v<M, bool>) {
                        if (!value.is_boolean()) return fail(where, "expected true or false, got " + describe(value));
                        e.*member = value.get<bool>();
                    } else {
                        if (!value.is_string()) {
                            const char* wanted = key->delay ? "expected a whole number of seconds in a string, such as \"10\", got "
                                                            : "expected a string, got ";
                            return fail(where, wanted + describe(value));
                        }
                        // Serves the plain and the optional string alike, since an optional
                        // accepts a string by assignment. A JSON null fails the test above even
                        // for the optional members.
                        e.*member = value.get<std::string>();
                    }
                    return true;
                },
                key->member);
            // When the report wants more, a bad value only leaves its member at the default, and
            // the next key is read.
            if (!ok && stop_) return;
        }
    }

    // Returns false in every case, so callers can write `return fail(...)`. Whether the walk ends
    // is decided separately, by the report's answer in stop_.
    bool fail(const std::string& at, const std::string& what) {
        clean_ = false;
        stop_ = !report_(AdFlagsProblem{AdFlagsProblem::Severity::Error, current_, at + ": " + what});
        return false;
    }
    // Leaves clean_ alone: a file with only warnings still counts as readable.
    void warn(const std::string& at, const std::string& what) {
        stop_ = !report_(AdFlagsProblem{AdFlagsProblem::Severity::Warning, current_, at + ": " + what});
    }

    Report report_;
    std::optional<std::size_t> current_;  // the entry being read
    bool clean_ = true;
    bool stop_ = false;
};

std::optional<json> parseJson(std::string_view text, std::string& error) {
    // The library throws on malformed text. The exception is turned into a message here, so
    // callers only have to test the optional.
    try {
        return json::parse(text.begin(), text.end());
    } catch (const json::exception& e) {
        // "[json.exception.parse_error.101] parse error at line 1, column 2: ..." without the tag.
        std::string what = e.what();
        if (const std::size_t tag = what.find("] "); tag != std::string::npos) what.erase(0, tag + 2);
        error = "not JSON: " + what;
    }
    return std::nullopt;
}

bool isDigits(std::string_view s) {
    // Without this test an empty text would pass the loop and count as a number.
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

}  // namespace

std::optional<AdsToShowFlagStructList> parseAdFlags(std::string_view text, std::string* error) {
    std::string why;
    const std::optional<json> root = parseJson(text, why);
    AdsToShowFlagStructList list;
    bool ok = root.has_value();
    if (ok) {
        // The callback writes to `why` by reference, which is the text handed to the caller below.
        // Its false answer stops the walk, so the first error is the one reported.
        Walker walker([&why](AdFlagsProblem p) {
            if (p.severity == AdFlagsProblem::Severity::Warning) return true;  // unknown keys are ignored
            why = std::move(p.message);
            return false;
        });
        ok = walker.walk(*root, list);
    }
    if (!ok) {
        // The caller's string is written only on failure; after a success it holds what it held
        // before.
        if (error != nullptr) *error = why;
        return std::nullopt;
    }
    return list;
}

std::optional<std::int32_t> parseDelaySeconds(std::string_view text) {
    std::string_view digits = text;
    bool negative = false;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    // A sign alone, such as "-", leaves no digits and is refused here, as are spaces and decimal
    // points.
    if (!isDigits(digits)) return std::nullopt;
    std::int64_t value = 0;
    for (char c : digits) {
        value = value * 10 + (c - '0');
        // Testing after every digit keeps the 64-bit value from overflowing on long texts. The
        // limit is one above the maximum, 2147483648, so that "-2147483648" gets through; without
        // its minus sign the same number is refused by the range test below.
        if (value > static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::max()) + 1) return std::nullopt;
    }
    if (negative) value = -value;
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

std::vector<AdFlagsProblem> checkAdFlags(std::string_view text, std::string_view ownPackage) {
    std::vector<AdFlagsProblem> problems;
    std::string error;
    const std::optional<json> root = parseJson(text, error);
    if (!root) {
        problems.push_back({AdFlagsProblem::Severity::Error, std::nullopt, error});
        return problems;
    }
    Walker walker([&problems](AdFlagsProblem p) {
        problems.push_back(std::move(p));
        return true;
    });
    // Only needed to run the walk; the checks below read the JSON itself, where a missing key can
    // be told from a default.
    AdsToShowFlagStructList list;
    walker.walk(*root, list);
    // The walk has already reported a root or an "AdIds" of the wrong type, so these cases return
    // without a second message.
    if (!root->is_object()) return problems;
    const auto ids = root->find("AdIds");
    if (ids == root->end()) {
        problems.push_back({AdFlagsProblem::Severity::Error, std::nullopt, "the file: no \"AdIds\" key, so no app finds its entry"});
        return problems;
    }
    if (!ids->is_array()) return problems;

    std::map<std::string, std::size_t> firstEntryOf;
    bool ownEntry = false;
    for (std::size_t i = 0; i < ids->size(); ++i) {
        const json& entry = (*ids)[i];
        if (!entry.is_object()) continue;
        const std::string at = Walker::label(entry, i);
        for (const Key& key : kKeys) {
            if (!key.delay) continue;
            const auto v = entry.find(key.name);
            // A missing delay keeps its default and is fine, and a delay of the wrong type was
            // reported by the walk.
            if (v == entry.end() || !v->is_string()) continue;
            const std::string& s = v->get_ref<const std::string&>();
            // Both tests are needed: "+10" parses but is not plain digits, and "99999999999" is
            // plain digits but exceeds 32 bits.
            if (!isDigits(s) || !parseDelaySeconds(s))
                problems.push_back({AdFlagsProblem::Severity::Error, i,
                                    at + ": \"" + key.name + "\": expected a whole number of seconds in decimal digits, such as \"10\", got " +
                                        describe(*v) + "; the app stops applying its entry at this key"});
        }
        const auto id = entry.find("BundleId");
        if (id == entry.end()) {
            problems.push_back({AdFlagsProblem::Severity::Error, i, at + ": no \"BundleId\", so the entry applies to no app"});
            continue;
        }
        if (!id->is_string()) continue;
        const std::string& bundle = id->get_ref<const std::string&>();
        if (bundle == ownPackage) ownEntry = true;
        // emplace leaves an existing package untouched, so a third entry for it is also reported
        // against the first one.
        const auto [first, isNew] = firstEntryOf.emplace(bundle, i);
        if (!isNew)
            problems.push_back({AdFlagsProblem::Severity::Error, i, at + ": a second entry for this package (the first is AdIds[" +
                                                                     std::to_string(first->second) + "]); the app applies both, the later one last"});
    }
    if (!ownPackage.empty() && !ownEntry)
        problems.push_back({AdFlagsProblem::Severity::Warning, std::nullopt,
                            "the file: no entry for this app (" + quoted(std::string(ownPackage)) + "), so it shows no network ads"});
    // The file's own problems first, then entry by entry, each in the order found.
    std::stable_sort(problems.begin(), problems.end(), [](const AdFlagsProblem& a, const AdFlagsProblem& b) {
        // File problems get the key 0 and entry i gets i + 1, which puts the file ahead of entry
        // 0: none, 0 and 2 become 0, 1 and 3. The sort must stay stable to keep the order found
        // within an entry.
        return a.entry.value_or(0) + (a.entry ? 1 : 0) < b.entry.value_or(0) + (b.entry ? 1 : 0);
    });
    return problems;
}

bool hasErrors(const std::vector<AdFlagsProblem>& problems) {
    for (const AdFlagsProblem& p : problems)
        if (p.severity == AdFlagsProblem::Severity::Error) return true;
    return false;
}
