import fs from 'node:fs'; import { PNG } from 'pngjs';
const a = PNG.sync.read(fs.readFileSync(process.argv[2])), b = PNG.sync.read(fs.readFileSync(process.argv[3]));
const out = new PNG({ width: a.width + b.width, height: a.height });
PNG.bitblt(a, out, 0, 0, a.width, a.height, 0, 0); PNG.bitblt(b, out, 0, 0, b.width, b.height, a.width, 0);
fs.writeFileSync(process.argv[4], PNG.sync.write(out));
