"""MaxRects packing of part rectangles into one sheet, keeping the used width small."""


class _Free:
    __slots__ = ("x", "y", "w", "h")

    def __init__(self, x, y, w, h):
        self.x, self.y, self.w, self.h = x, y, w, h


def pack(sizes, bin_w, bin_h, gap):
    """Places (w, h) boxes with `gap` free pixels between boxes and around the border.

    Returns a list of (x, y) top-left positions in the input order, or None when they do not fit.
    Positions are in a top-down pixel space.
    """
    order = sorted(range(len(sizes)), key=lambda i: (-sizes[i][1], -sizes[i][0], i))
    free = [_Free(gap, gap, bin_w - gap, bin_h - gap)]
    placed = [None] * len(sizes)
    for i in order:
        w, h = sizes[i][0] + gap, sizes[i][1] + gap
        best = None
        for f in free:
            if w <= f.w and h <= f.h:
                score = (f.x + w, f.y + h)
                if best is None or score < best[0]:
                    best = (score, f.x, f.y)
        if best is None:
            return None
        _, x, y = best
        placed[i] = (x, y)
        free = _split(free, x, y, w, h)
    return placed


def _split(free, x, y, w, h):
    out = []
    for f in free:
        if x >= f.x + f.w or x + w <= f.x or y >= f.y + f.h or y + h <= f.y:
            out.append(f)
            continue
        if x > f.x:
            out.append(_Free(f.x, f.y, x - f.x, f.h))
        if x + w < f.x + f.w:
            out.append(_Free(x + w, f.y, f.x + f.w - x - w, f.h))
        if y > f.y:
            out.append(_Free(f.x, f.y, f.w, y - f.y))
        if y + h < f.y + f.h:
            out.append(_Free(f.x, y + h, f.w, f.y + f.h - y - h))
    pruned = []
    for i, a in enumerate(out):
        contained = False
        for j, b in enumerate(out):
            if i != j and b.x <= a.x and b.y <= a.y and a.x + a.w <= b.x + b.w and a.y + a.h <= b.y + b.h:
                if (b.x, b.y, b.w, b.h) != (a.x, a.y, a.w, a.h) or j < i:
                    contained = True
                    break
        if not contained:
            pruned.append(a)
    return pruned
