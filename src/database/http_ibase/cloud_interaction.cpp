#include "database/http_ibase/cloud_interaction.h"

namespace THttpIBase {

namespace {

struct TInstalled
{
    ICloudPrompt *prompt = nullptr;
    TCloudInteraction::ProgressFactory progress;
    ICloudWaitHook *waitHook = nullptr;
};

TInstalled &installed()
{
    static TInstalled instance;
    return instance;
}

} // namespace

void TCloudInteraction::setPrompt(ICloudPrompt *prompt)
{
    installed().prompt = prompt;
}

void TCloudInteraction::setProgressFactory(ProgressFactory factory)
{
    installed().progress = std::move(factory);
}

void TCloudInteraction::setWaitHook(ICloudWaitHook *waitHook)
{
    installed().waitHook = waitHook;
}

std::unique_ptr<ICloudProgress> TCloudInteraction::createProgress()
{
    const ProgressFactory &factory = installed().progress;
    return factory ? factory() : nullptr;
}

ICloudPrompt *TCloudInteraction::prompt()
{
    return installed().prompt;
}

ICloudWaitHook *TCloudInteraction::waitHook()
{
    return installed().waitHook;
}

} // namespace THttpIBase
