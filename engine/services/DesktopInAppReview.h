#pragma once

#include "engine/services/InAppReview.h"

namespace engine {

// The desktop's review client: desktops have no in-app review, so every request ends at once with
// ReviewError::NotAvailable and the caller falls back to the store page.
class DesktopInAppReview final : public InAppReview {
public:
    Task<ReviewRequestResult> RequestReviewFlowAsync() override;
    Task<ReviewError> LaunchReviewFlowAsync(const ReviewTicket& ticket) override;
};

} // namespace engine
