// instance_probe FOLDER [ANSWER_WAIT_MS]: claims the single instance in FOLDER the way the
// window program does and says what happened, one line each on standard output:
//   "primary"                      (then, for each later start: "show startup_id=ID time=T")
//   "secondary answered=1|0"       (and exits 0, as the program does)
//   "unguarded REASON"
#include <poll.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/platform/instance/SingleInstance.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: instance_probe FOLDER [ANSWER_WAIT_MS]\n");
        return 2;
    }
    vekora::SingleInstance::Options options;
    options.folder = argv[1];
    if (argc > 2) {
        options.answerWait = std::chrono::milliseconds(std::atoi(argv[2]));
    }
    auto instance = vekora::SingleInstance::Claim(
        vekora::ShowRequestFromEnvironment(),
        [](const vekora::ShowRequest& r) {
            std::printf("show startup_id=%s time=%u\n", r.startupId.c_str(), r.time);
            std::fflush(stdout);
        },
        options);
    switch (instance->GetRole()) {
        case vekora::SingleInstance::Role::Secondary:
            std::printf("secondary answered=%d\n", instance->Answered() ? 1 : 0);
            return 0;
        case vekora::SingleInstance::Role::Unguarded:
            std::printf("unguarded %s\n", instance->Error().c_str());
            return 0;
        case vekora::SingleInstance::Role::Primary:
            break;
    }
    std::printf("primary\n");
    std::fflush(stdout);
    for (;;) {
        pollfd p{instance->Fd(), POLLIN, 0};
        if (::poll(&p, 1, -1) > 0) {
            instance->Dispatch();
        }
    }
}
