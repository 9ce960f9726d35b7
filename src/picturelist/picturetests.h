#pragma once

#include <QStringList>
#include <QThreadPool>
#include <atomic>
#include <future>
#include <memory>
#include <vector>

// Whether the files at a list of paths open as pictures, tested ahead on all cores while the caller
// takes the answers in order. A test that was started ahead of a stop is answered to nobody: the tests
// still queued when the object goes are dropped, those running are waited for.
class PictureTestsAhead {
public:
    explicit PictureTestsAhead(QStringList paths);
    ~PictureTestsAhead();
    PictureTestsAhead(const PictureTestsAhead&) = delete;
    PictureTestsAhead& operator=(const PictureTestsAhead&) = delete;

    // The answer for paths[index], waiting for it when needed; indices are taken in ascending order.
    bool opensAsPicture(int index);

private:
    void startUpTo(int index);

    QStringList paths_;
    std::vector<std::future<bool>> answers_;
    std::shared_ptr<std::atomic<bool>> dropped_ = std::make_shared<std::atomic<bool>>(false);
    QThreadPool pool_;
    int window_;
};
