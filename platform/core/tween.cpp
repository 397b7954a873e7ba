/*
 * Animates object transforms, colours and plain floats over time. Each factory method stores
 * closures in a Tween: one captures the start value, one applies eased progress, and some report a
 * length for speed-based timing. Advance runs the delay, calls the start closure once, then
 * applies progress until Finish sets the end value and fires the completion callback. Tweens live
 * on the heap and are erased only at the end of Advance, so callbacks may add, complete or kill
 * tweens during a pass.
 */
#include "platform/core/tween.h"

#include <algorithm>
#include <cmath>

#include "platform/core/object.h"

namespace engine {

// Maps progress to eased progress. The input is clamped, but the result may leave 0..1 for the two
// Back curves.
float EaseValue(Ease e, float t) {
    t = Clamp01(t);
    switch (e) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2 - t);
        case Ease::InOutQuad:
            // The halves meet at t = 0.5, where both formulas give 0.5.
            return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
        case Ease::OutCubic: {
            float u = t - 1;
            return u * u * u + 1;
        }
        case Ease::InOutSine:
            return -(std::cos(3.14159265f * t) - 1) / 2;
        case Ease::OutBack: {
            const float c1 = 1.70158f, c3 = c1 + 1;
            float u = t - 1;
            // Overshoots the target before settling: t = 0.5 already gives about 1.088.
            return 1 + c3 * u * u * u + c1 * u * u;
        }
        case Ease::InBack: {
            const float c1 = 1.70158f, c3 = c1 + 1;
            // Pulls back before moving forward: t = 0.5 gives about -0.088.
            return c3 * t * t * t - c1 * t * t;
        }
        case Ease::OutBounce: {
            // Four parabolas that each touch 1 where they meet. At t = 1/2.75 the first gives
            // 7.5625 / 7.5625 = 1; the next then dips to 0.75, the later ones to 0.9375 and
            // 0.984375.
            const float n1 = 7.5625f, d1 = 2.75f;
            if (t < 1 / d1) return n1 * t * t;
            if (t < 2 / d1) {
                t -= 1.5f / d1;
                return n1 * t * t + 0.75f;
            }
            if (t < 2.5f / d1) {
                t -= 2.25f / d1;
                return n1 * t * t + 0.9375f;
            }
            t -= 2.625f / d1;
            return n1 * t * t + 0.984375f;
        }
    }
    return t;
}

// ---- Catmull-Rom

CatmullRomPath::CatmullRomPath(std::vector<Vec3> points) : pts_(std::move(points)) {
    if (pts_.size() < 2) {
        table_.assign(1, 0.0f);
        return;
    }
    std::size_t segs = pts_.size() - 1;
    table_.reserve(segs * kResolution + 1);
    table_.push_back(0);
    Vec3 prev = pts_[0];
    for (std::size_t i = 0; i < segs; ++i)
        for (int k = 1; k <= kResolution; ++k) {
            Vec3 p = Segment(i, float(k) / kResolution);
            total_ += Vec3::Distance(prev, p);
            table_.push_back(total_);
            prev = p;
        }
}

Vec3 CatmullRomPath::Segment(std::size_t i, float t) const {
    const Vec3& p1 = pts_[i];
    const Vec3& p2 = pts_[i + 1];
    // The end segments lack an outer neighbour, so the end point stands in for it. The curve
    // passes through p1 at t = 0 and p2 at t = 1. The index must be at most the number of points
    // minus 2.
    const Vec3& p0 = i == 0 ? p1 : pts_[i - 1];
    const Vec3& p3 = i + 2 < pts_.size() ? pts_[i + 2] : p2;
    float t2 = t * t, t3 = t2 * t;
    auto f = [&](float a, float b, float c, float d) {
        return 0.5f * (2 * b + (-a + c) * t + (2 * a - 5 * b + 4 * c - d) * t2 +
                       (-a + 3 * b - 3 * c + d) * t3);
    };
    return {f(p0.x, p1.x, p2.x, p3.x), f(p0.y, p1.y, p2.y, p3.y), f(p0.z, p1.z, p2.z, p3.z)};
}

Vec3 CatmullRomPath::PointAtDistanceFraction(float fraction) const {
    if (pts_.empty()) return {};
    if (pts_.size() < 2 || total_ <= 0) return pts_.back();
    // Finds the first sample at or beyond the wanted distance, then interpolates between it and
    // the one before to get a fractional sample number. The index is kept at 1 or more so that a
    // previous sample exists.
    float d = Clamp01(fraction) * total_;
    auto it = std::lower_bound(table_.begin(), table_.end(), d);
    std::size_t idx = std::size_t(std::max<std::ptrdiff_t>(1, it - table_.begin()));
    if (idx >= table_.size()) idx = table_.size() - 1;
    float a = table_[idx - 1], b = table_[idx];
    // Coincident points give two samples of equal length; taking 0 avoids a division by zero.
    float local = b > a ? (d - a) / (b - a) : 0;
    float sample = float(idx - 1) + local;  // in sample units
    // Sample 13.5 becomes segment 1 at t = 0.35. The very end, sample 20 of a three-point path,
    // would give segment 2, so it is held to segment 1 with t = 1.
    std::size_t seg = std::min(std::size_t(sample / kResolution), pts_.size() - 2);
    float t = (sample - float(seg * kResolution)) / kResolution;
    return Segment(seg, Clamp01(t));
}

// ---- TweenSet

Tween& TweenSet::Add(GameObject* target, float duration) {
    // Allocated separately so the returned reference survives growth of the vector. It is valid
    // until the Advance that erases the finished tween.
    auto t = std::make_unique<Tween>();
    t->target_ = target;
    t->duration_ = duration;
    tweens_.push_back(std::move(t));
    return *tweens_.back();
}

Tween& TweenSet::Move(GameObject* target, Vec3 to, float duration, bool local) {
    Tween& t = Add(target, duration);
    // The start position is shared between the closures and filled in when the tween starts, not
    // when it is created, so a delayed tween leaves from wherever the object is by then.
    auto from = std::make_shared<Vec3>();
    Ref<GameObject> ref(target);
    t.begin_ = [ref, from, local] {
        if (auto* o = ref.get())
            *from = local ? o->transform().localPosition : o->transform().position();
    };
    t.apply_ = [ref, from, to, local](float k) {
        if (auto* o = ref.get()) {
            Vec3 p = Lerp(*from, to, k);
            if (local)
                o->transform().localPosition = p;
            else
                o->transform().SetPosition(p);
        }
    };
    t.speedLength_ = [from, to] { return Vec3::Distance(*from, to); };
    return t;
}

Tween& TweenSet::Scale(GameObject* target, Vec3 to, float duration) {
    Tween& t = Add(target, duration);
    auto from = std::make_shared<Vec3>();
    Ref<GameObject> ref(target);
    t.begin_ = [ref, from] {
        if (auto* o = ref.get()) *from = o->transform().localScale;
    };
    t.apply_ = [ref, from, to](float k) {
        if (auto* o = ref.get()) o->transform().localScale = Lerp(*from, to, k);
    };
    return t;
}

Tween& TweenSet::Rotate(GameObject* target, Vec3 to, float duration) {
    Tween& t = Add(target, duration);
    auto from = std::make_shared<Vec3>();
    Ref<GameObject> ref(target);
    t.begin_ = [ref, from] {
        if (auto* o = ref.get()) *from = o->transform().localEulerAngles;
    };
    t.apply_ = [ref, from, to](float k) {
        // The angles are interpolated as plain numbers, not along the shorter turn: from 350 to 10
        // the halfway value is 180.
        if (auto* o = ref.get()) o->transform().localEulerAngles = Lerp(*from, to, k);
    };
    return t;
}

// The field is a raw pointer guarded only by the target's handle, so it must stay valid for as
// long as the target object exists.
Tween& TweenSet::ColorTo(GameObject* target, Color* field, Color to, float duration) {
    Tween& t = Add(target, duration);
    auto from = std::make_shared<Color>();
    Ref<GameObject> ref(target);
    t.begin_ = [ref, from, field] {
        if (ref) *from = *field;
    };
    t.apply_ = [ref, from, field, to](float k) {
        if (ref) *field = Lerp(*from, to, k);
    };
    return t;
}

Tween& TweenSet::Path(GameObject* target, std::vector<Vec3> points, float duration) {
    Tween& t = Add(target, duration);
    // A shared slot that stays empty until the start closure builds the curve, since its first
    // point is the target's position at that moment.
    auto path = std::make_shared<std::unique_ptr<CatmullRomPath>>();
    Ref<GameObject> ref(target);
    t.begin_ = [ref, path, points] {
        auto* o = ref.get();
        if (!o) return;
        std::vector<Vec3> all;
        all.push_back(o->transform().position());
        all.insert(all.end(), points.begin(), points.end());
        *path = std::make_unique<CatmullRomPath>(std::move(all));
    };
    t.apply_ = [ref, path](float k) {
        if (auto* o = ref.get(); o && *path)
            o->transform().SetPosition((*path)->PointAtDistanceFraction(k));
    };
    t.speedLength_ = [path] { return *path ? (*path)->Length() : 0.0f; };
    // Any other ease would undo the constant speed that the length table provides.
    t.ease_ = Ease::Linear;
    return t;
}

Tween& TweenSet::Value(GameObject* owner, float from, float to, float duration,
                       std::function<void(float)> apply) {
    Tween& t = Add(owner, duration);
    // There is no start closure: the start value is fixed at creation.
    t.apply_ = [from, to, apply = std::move(apply)](float k) { apply(Lerp(from, to, k)); };
    return t;
}

void TweenSet::Finish(Tween& t) {
    if (t.done_) return;
    // A tween completed during its delay has not captured its start value yet, so that happens
    // first.
    if (!t.started_) {
        t.started_ = true;
        if (t.begin_) t.begin_();
    }
    if (t.apply_ && t.target_) t.apply_(EaseValue(t.ease_, 1.0f));
    // Marked done before the callback, so a callback that calls CompleteAll on the same target
    // cannot finish this tween twice.
    t.done_ = true;
    if (t.onComplete_ && t.target_) {
        auto cb = std::move(t.onComplete_);
        cb();
    }
}

void TweenSet::CompleteAll(GameObject* target) {
    // Indexed because completion callbacks may add tweens; those for the same target are reached
    // and finished by this loop too. Looping tweens end here as well, even endless ones.
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        Tween& t = *tweens_[i];
        if (!t.done_ && t.target_.get() == target) Finish(t);
    }
}

// Values stay where they are and no completion callback runs. Killed tweens leave CountFor at once
// but count() only after the next Advance.
void TweenSet::KillAll(GameObject* target) {
    for (auto& t : tweens_)
        if (t->target_.get() == target) t->done_ = true;
}

int TweenSet::CountFor(const GameObject* target) const {
    int n = 0;
    for (auto& t : tweens_)
        if (!t->done_ && t->target_.get() == target) ++n;
    return n;
}

void TweenSet::Advance(float dt, float unscaledDt) {
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        Tween& t = *tweens_[i];
        if (t.done_) continue;
        // A target destroyed earlier in this frame is as good as gone.
        if (!t.target_ || t.target_->isDestroyed()) {
            t.done_ = true;
            continue;
        }
        float step = t.unscaled_ ? unscaledDt : dt;
        if (t.delay_ > 0) {
            t.delay_ -= step;
            if (t.delay_ > 0) continue;
            // The part of the step beyond the delay goes into the tween: a delay of 0.1 with a
            // step of 0.25 leaves 0.15.
            step = -t.delay_;
            t.delay_ = 0;
        }
        if (!t.started_) {
            t.started_ = true;
            if (t.begin_) t.begin_();
            // Until now the duration held a speed. The length is known only after the start
            // closure has run: 10 units at speed 5 become 2 seconds. A speed of 0 or less gives
            // duration 0, which ends in this same step.
            if (t.speedBased_ && t.speedLength_)
                t.duration_ = t.duration_ > 0 ? t.speedLength_() / t.duration_ : 0;
        }
        t.elapsed_ += step;
        if (t.duration_ <= 0 || t.elapsed_ >= t.duration_) {
            if (t.loops_ < 0 || t.loops_ > 1) {
                // With 3 loops the first two ends wrap around and the third finishes; a negative
                // count never runs down. The start value is not captured again, so each loop
                // begins from the same place, and the completion callback waits for the last.
                if (t.loops_ > 1) --t.loops_;
                // Carries the excess into the next loop: 0.6 elapsed of 0.5 continues at 0.1.
                t.elapsed_ = t.duration_ > 0 ? std::fmod(t.elapsed_, t.duration_) : 0;
                if (t.apply_)
                    t.apply_(EaseValue(t.ease_, t.duration_ > 0 ? t.elapsed_ / t.duration_ : 1));
                continue;
            }
            Finish(t);
        } else if (t.apply_) {
            t.apply_(EaseValue(t.ease_, t.elapsed_ / t.duration_));
        }
    }
    tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), [](auto& t) { return t->done_; }),
                  tweens_.end());
}

}  // namespace engine
