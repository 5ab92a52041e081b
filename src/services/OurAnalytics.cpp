/*
 * Turns an event into JSON text, encrypts it and starts a post whose result nobody waits for. The
 * sending step checks the switches, sweeps finished requests from the running list and refuses the
 * event while that list is full. An event's name is recorded only when its post was started.
 * Teardown cancels whatever the running list still holds.
 */
#include "services/OurAnalytics.h"

#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "services/TavlinAES.h"

#include <algorithm>

namespace tintwell {

namespace {

constexpr std::size_t MaxResponseBytes = 64 * 1024;

void RemoveAll(std::string& text, char c) {
    text.erase(std::remove(text.begin(), text.end(), c), text.end());
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    // The search resumes after the inserted text, so a replacement that contains the pattern is
    // not matched again.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

} // namespace

std::string OurAnalytics::ConvertDictToString(const AnalyticsProperties& Properties) {
    std::string text = "{";
    for (const auto& [key, value] : Properties)
        if (value)
            text += "\"" + key + "\":\"" + *value + "\",";
    // Takes off the last comma, or, when no property had a value, the opening brace, which leaves
    // the text empty.
    text.pop_back();
    if (text.empty())
        return "Null";
    // Takes off the last value's closing quote, as the serialiser's own quote will close it in
    // Payload.
    text.pop_back();
    return text;
}

std::string OurAnalytics::Payload(std::string_view EventName, const AnalyticsProperties& Properties) {
    // The endpoint reads the parameters as an object, not a string: the serialiser's escapes go and
    // its closing quote and brace end the last value and the object.
    std::string payload = AnalyticsRequest{std::string(EventName), ConvertDictToString(Properties)}.ToJson();
    RemoveAll(payload, '\'');
    RemoveAll(payload, '\\');
    ReplaceAll(payload, "custom_params\":\"", "custom_params\":");
    return payload + "}";
}

void OurAnalytics::LogAnalytics(std::string_view EventName, const AnalyticsProperties& Properties) {
    if (SendData(Payload(EventName, Properties)))
        sentEventNames.emplace_back(EventName);
}

bool OurAnalytics::SendData(const std::string& finaldata) {
    if (developmentRun || !analyticsCollectionEnabled || !endpoint || !httpClient)
        return false;
    // Finished requests are swept here, before the count; otherwise four completed posts would
    // block every later event.
    std::erase_if(inFlight, [](const auto& request) { return request->IsDone(); });
    if (inFlight.size() >= MaxInFlight) {
        engine::Log::Warning("Own analytics: " + std::to_string(inFlight.size()) +
                             " events are still being sent; this one is dropped");
        return false;
    }
    engine::HttpRequestOptions options;
    options.method = engine::HttpMethod::Post;
    options.url = endpoint->link;
    options.body = TavlinAES::AesEncrypt(finaldata, endpoint->payloadKey).value_or("");
    options.headers = {{"Content-Type", "text/plain"}, {"mainorigin", endpoint->mainOrigin}};
    options.timeout = SendTimeOut;
    options.maxResponseBytes = MaxResponseBytes;
    // The request is kept so that its end can be noticed and OnDestroy can cancel it.
    inFlight.push_back(httpClient->Send(std::move(options)));
    return true;
}

void OurAnalytics::OnDestroy() {
    for (const auto& request : inFlight)
        request->Cancel();
    inFlight.clear();
}

} // namespace tintwell
