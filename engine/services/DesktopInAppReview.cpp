/*
 * Answers both steps of the review flow with NotAvailable without suspending or touching the
 * ticket, and makes this client the one Create returns.
 */
#include "engine/services/DesktopInAppReview.h"

namespace engine {

std::unique_ptr<InAppReview> InAppReview::Create() {
    return std::make_unique<DesktopInAppReview>();
}

Task<ReviewRequestResult> DesktopInAppReview::RequestReviewFlowAsync() {
    co_return ReviewRequestResult{ReviewError::NotAvailable, std::nullopt};
}

Task<ReviewError> DesktopInAppReview::LaunchReviewFlowAsync(const ReviewTicket&) {
    co_return ReviewError::NotAvailable;
}

} // namespace engine
