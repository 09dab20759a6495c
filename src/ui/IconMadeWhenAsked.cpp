/*
 * Wraps a factory in an icon engine whose drawing and size queries first run the factory once,
 * keeping the result in state that all clones share, so every copy of the QIcon makes the picture
 * only once.
 */
#include "ui/IconMadeWhenAsked.h"
#include <QIconEngine>
#include <memory>

namespace {
class MadeWhenAskedEngine : public QIconEngine {
public:
    struct Shared {
        std::function<QIcon()> make;
        QIcon icon;
    };
    explicit MadeWhenAskedEngine(std::shared_ptr<Shared> shared) : m_shared(std::move(shared)) {}

    // Reached with the size in device pixels (QIcon multiplies by the density first).
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        // A device ratio of 1.0 keeps the made icon from scaling the already multiplied size a
        // second time.
        return icon().pixmap(size, 1.0, mode, state);
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return icon().availableSizes(mode, state);
    }
    // Asked before anything is drawn: saying null would hide the picture unmade.
    bool isNull() override { return false; }
    QString key() const override { return QStringLiteral("MadeWhenAskedEngine"); }
    QIconEngine* clone() const override { return new MadeWhenAskedEngine(m_shared); }

private:
    // The first call runs make and clears it, so later calls on this engine or any clone return
    // the stored icon; a make that returns a null icon is still not run again.
    const QIcon& icon() {
        if (m_shared->make) {
            m_shared->icon = m_shared->make();
            m_shared->make = nullptr;
        }
        return m_shared->icon;
    }
    std::shared_ptr<Shared> m_shared;
};
} // namespace

QIcon IconMadeWhenAsked(std::function<QIcon()> make) {
    return QIcon(new MadeWhenAskedEngine(
        std::make_shared<MadeWhenAskedEngine::Shared>(MadeWhenAskedEngine::Shared{std::move(make), {}})));
}
