#pragma once

#include "engine/async/Task.h"

#include <memory>
#include <optional>
#include <string>

namespace engine {

// What a review request or launch ended with: nothing for success, or the platform's error.
enum class ReviewError { None, NotAvailable, Failed };

// The platform's ticket for one review flow, handed from the request to the launch.
struct ReviewTicket {
    std::string id;
};

struct ReviewRequestResult {
    ReviewError error = ReviewError::None;
    std::optional<ReviewTicket> ticket; // set when error is None
};

// The platform's in-app review service: the system's own rating sheet, shown over the app.
class InAppReview {
public:
    virtual ~InAppReview() = default;

    // The client of this platform. On the desktop there is no in-app review: its requests end with
    // ReviewError::NotAvailable.
    static std::unique_ptr<InAppReview> Create();

    // Asks the platform for a review flow; resumes on the main thread when the platform answers.
    virtual Task<ReviewRequestResult> RequestReviewFlowAsync() = 0;
    // Shows the review flow of a ticket; the platform does not tell whether the user rated.
    virtual Task<ReviewError> LaunchReviewFlowAsync(const ReviewTicket& ticket) = 0;
};

} // namespace engine
