"""All part views: the still views of ten parts and the two flex animations."""
from . import flex, inventory, render


def part_views():
    """Return {stem: [indices per frame]} in catalogue order."""
    jobs, owners = [], []
    for stem, sizes in inventory.STILL_PARTS.items():
        part_jobs = render.still_jobs(stem + '.pov', sizes)
        jobs += part_jobs
        owners += [stem] * len(part_jobs)
    pictures = render.povray_many(jobs)
    views = {}
    for stem, sizes in inventory.STILL_PARTS.items():
        mine = [p for p, owner in zip(pictures, owners) if owner == stem]
        views[stem] = render.still_views(mine, sizes)
    views['armflx'] = flex.arm_frames()
    views['legflx'] = flex.leg_frames()
    return {stem: views[stem] for stem in inventory.PART_ORDER}
