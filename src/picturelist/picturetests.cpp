/*
 * Tests ahead on a thread pool whether each path opens as a picture; each test's future sits in
 * answers_ in path order, opensAsPicture starts tests window_ indices ahead and waits on its own,
 * and the destructor raises dropped_ so later-starting tests skip the file.
 */
#include "picturelist/picturetests.h"

#include "framework/picture.h"

#include <algorithm>

PictureTestsAhead::PictureTestsAhead(QStringList paths) : paths_(std::move(paths))
{
    // Enough tests in flight to keep every core busy, few enough that a stop wastes little.
    window_ = 2 * std::max(1, QThread::idealThreadCount());
    // With 4 ideal threads the window is 8 and 4 tests run at once, so asking for index 0 starts
    // tests 0 through 8.
    pool_.setMaxThreadCount(std::max(1, QThread::idealThreadCount()));
    answers_.reserve(static_cast<size_t>(paths_.size()));
}

PictureTestsAhead::~PictureTestsAhead()
{
    dropped_->store(true);
    pool_.clear();
    pool_.waitForDone();
}

void PictureTestsAhead::startUpTo(int index)
{
    // Clamped to the last path, so a window past the list's end starts nothing beyond it.
    const int last = std::min<int>(index, static_cast<int>(paths_.size()) - 1);
    while (static_cast<int>(answers_.size()) <= last) {
        auto task = std::make_shared<std::packaged_task<bool()>>(
            [path = paths_.at(static_cast<qsizetype>(answers_.size())), dropped = dropped_] {
                return !dropped->load() && fw::Picture::opensAsPicture(path);
            });
        answers_.push_back(task->get_future());
        // The pool needs a copyable callable and a packaged_task only moves, so it is shared.
        pool_.start([task] { (*task)(); });
    }
}

bool PictureTestsAhead::opensAsPicture(int index)
{
    startUpTo(index + window_);
    return answers_.at(static_cast<size_t>(index)).get();
}
