/*
 * Compares the text built for an analytics event, character by character, with what is expected,
 * and then parses some payloads as JSON. ConvertDictToString joins the properties into text that
 * is still open at its end, and the expected payloads show that text wrapped with the event name
 * and closed.
 */
#include "services/OurAnalytics.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace tintwell {
namespace {

struct PayloadCase {
    const char* name;
    const char* eventName;
    // A list in which order matters: the expected text follows it. A value may be absent, and the
    // entry is then skipped wherever it stands.
    AnalyticsProperties properties;
    // Ends before the last closing quote. For one entry it is {"crossPromo":"abc and the payload
    // supplies the remaining "}} after it.
    const char* parameters;
    const char* payload;
};

TEST(AnalyticsPayloadTest, ParametersAndPayloadAsTheEndpointReadsThem) {
    const PayloadCase cases[] = {
        {"one entry",
         "E",
         {{"crossPromo", "abc"}},
         R"({"crossPromo":"abc)",
         R"({"eventName":"E","custom_params":{"crossPromo":"abc"}})"},
        {"insertion order",
         "E",
         {{"crossPromo", "a"}, {"x", "b"}},
         R"({"crossPromo":"a","x":"b)",
         R"({"eventName":"E","custom_params":{"crossPromo":"a","x":"b"}})"},
        {"entries without a value are left out",
         "E",
         {{"gone", std::nullopt}, {"crossPromo", "a"}, {"y", std::nullopt}},
         R"({"crossPromo":"a)",
         R"({"eventName":"E","custom_params":{"crossPromo":"a"}})"},
        {"apostrophes and backslashes are dropped",
         "it's\\E",
         {{"crossPromo", "a'b\\c"}},
         R"({"crossPromo":"a'b\c)",
         R"({"eventName":"itsE","custom_params":{"crossPromo":"abc"}})"},
        {"the remote image was not obtained",
         "summer_properties",
         {{"crossPromo", "default_skin_crossPromo"}},
         R"({"crossPromo":"default_skin_crossPromo)",
         R"({"eventName":"summer_properties","custom_params":{"crossPromo":"default_skin_crossPromo"}})"},
        {"no value at all",
         "E",
         {{"gone", std::nullopt}},
         "Null",
         R"({"eventName":"E","custom_params":Null"}})"},
    };
    for (const PayloadCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(OurAnalytics::ConvertDictToString(c.properties), c.parameters);
        // Apostrophes and backslashes go only at this stage, from the event name as well as the
        // values: a'b\c is still whole in the parameters and becomes abc in the payload.
        EXPECT_EQ(OurAnalytics::Payload(c.eventName, c.properties), c.payload);
    }
}

TEST(AnalyticsPayloadTest, EveryEventOfTheAppIsValidJson) {
    for (const char* key : {"summer_sale", "default_skin_crossPromo", "Grüße-2"}) {
        // With exceptions turned off, text that is not JSON gives a discarded value. That is no
        // object, so the assertion below stops the test and names the key.
        const nlohmann::json payload =
            nlohmann::json::parse(OurAnalytics::Payload("event_ckd", {{"crossPromo", key}}), nullptr, false);
        ASSERT_TRUE(payload.is_object()) << key;
        EXPECT_EQ(payload["eventName"], "event_ckd");
        EXPECT_EQ(payload["custom_params"]["crossPromo"], key);
    }
}

} // namespace
} // namespace tintwell
