// What the browser test hears: a recorder put between the page's audio and the speakers (test
// only, installed before the page's scripts run), the length of an MP3 as a gapless decoder plays
// it, and the seam check of a recorded loop.

import fs from "node:fs";

// Runs in the page before its own scripts: every node the page connects to the audio output goes
// through a recorder that passes the sound on and keeps count (and, while `recording` is an
// array, a copy of the first channel).
export function audioTap() {
  const connect = AudioNode.prototype.connect;
  const tap = { contexts: [], samples: 0, audible: 0, rate: 0, recording: null };
  window.mazegameAudioTap = tap;
  AudioNode.prototype.connect = function (target, ...rest) {
    if (!(target instanceof AudioDestinationNode) || this.mazegameRecorder) return connect.call(this, target, ...rest);
    const context = target.context;
    const recorder = context.createScriptProcessor(2048, 2, 2);
    recorder.mazegameRecorder = true;
    tap.contexts.push(context);
    tap.rate = context.sampleRate;
    recorder.onaudioprocess = (e) => {
      for (let c = 0; c < e.outputBuffer.numberOfChannels; c++)
        e.outputBuffer.getChannelData(c).set(e.inputBuffer.getChannelData(Math.min(c, e.inputBuffer.numberOfChannels - 1)));
      const x = e.inputBuffer.getChannelData(0);
      tap.samples += x.length;
      for (let i = 0; i < x.length; i++) if (Math.abs(x[i]) > 1e-3) tap.audible++;
      if (tap.recording) tap.recording.push(Array.from(x));
    };
    connect.call(this, recorder, ...rest);
    return connect.call(recorder, target);
  };
}

// Samples and sample rate of an MP3 as a decoder that honours the Xing/LAME header plays it:
// frames x samples per frame, less the encoder delay and padding.
export function mp3Samples(file) {
  const b = fs.readFileSync(file);
  let at = 0;
  if (b.toString("latin1", 0, 3) === "ID3") at = 10 + ((b[6] << 21) | (b[7] << 14) | (b[8] << 7) | b[9]);
  while (at + 4 < b.length && !(b[at] === 0xff && (b[at + 1] & 0xe0) === 0xe0)) at++;
  const version = (b[at + 1] >> 3) & 3; // 3: MPEG-1, 2: MPEG-2, 0: MPEG-2.5
  const rates = { 3: [44100, 48000, 32000], 2: [22050, 24000, 16000], 0: [11025, 12000, 8000] }[version];
  const rate = rates[(b[at + 2] >> 2) & 3];
  const perFrame = version === 3 ? 1152 : 576;
  const header = b.indexOf("Xing", at) >= 0 && b.indexOf("Xing", at) < at + 64 ? b.indexOf("Xing", at) : b.indexOf("Info", at);
  if (header < 0 || header > at + 64) throw new Error(`${file}: no Xing/Info header`);
  const flags = b.readUInt32BE(header + 4);
  if (!(flags & 1)) throw new Error(`${file}: the Xing header has no frame count`);
  const frames = b.readUInt32BE(header + 8);
  let offset = header + 8 + 4 * ((flags & 1 ? 1 : 0) + (flags & 2 ? 1 : 0)) + (flags & 4 ? 100 : 0) + (flags & 8 ? 4 : 0);
  let delay = 0;
  let padding = 0;
  if (b.toString("latin1", offset, offset + 4) === "LAME" || b.toString("latin1", offset, offset + 4) === "Lavc") {
    const d = offset + 21;
    delay = (b[d] << 4) | (b[d + 1] >> 4);
    padding = ((b[d + 1] & 15) << 8) | b[d + 2];
  }
  // The Xing frame itself carries no sound.
  return { samples: frames * perFrame - delay - padding, rate, delay, padding };
}

// The seams of a loop recorded while it repeats: no gap (no 10 ms stretch near silence where the
// loop is sounding) and at each repetition no step between neighbouring samples larger than
// twice the loop's ordinary largest step (its 99th percentile). `period` is the loop's length in
// recorded samples.
export function loopSeams(x, rate, period) {
  const win = Math.round(rate / 100);
  const rms = [];
  for (let i = 0; i + win <= x.length; i += win) {
    let sum = 0;
    for (let k = i; k < i + win; k++) sum += x[k] * x[k];
    rms.push(Math.sqrt(sum / win));
  }
  const sorted = [...rms].sort((a, b) => a - b);
  const typical = sorted[Math.floor(sorted.length / 2)];
  // The sound starts at the first window that is clearly sounding, and is looked at to its end
  // less the fade of the pause.
  const onsetWindow = rms.findIndex((r) => r > typical * 0.25);
  const onset = onsetWindow * win;
  let end = rms.length;
  while (end > onsetWindow && rms[end - 1] < typical * 0.25) end--;
  let quietest = Infinity;
  let gapAt = -1;
  for (let w = onsetWindow; w < end; w++)
    if (rms[w] < quietest) {
      quietest = rms[w];
      gapAt = w * win;
    }
  const steps = [];
  for (let i = onset + 1; i < end * win; i++) steps.push(Math.abs(x[i] - x[i - 1]));
  const ordinary = [...steps].sort((a, b) => a - b)[Math.floor(steps.length * 0.99)] || 0;
  const seams = [];
  for (let s = onset + period; s + win < end * win; s += period) {
    const from = Math.max(onset + 1, Math.round(s - 1.5 * win));
    const to = Math.min(end * win, Math.round(s + 1.5 * win));
    let step = 0;
    for (let i = from; i < to; i++) step = Math.max(step, Math.abs(x[i] - x[i - 1]));
    seams.push(step);
  }
  return {
    onset,
    sounding: (end * win - onset) / rate,
    quietestRatio: typical ? quietest / typical : 0,
    gapAt,
    typical,
    ordinary,
    seams,
    worstSeamRatio: ordinary ? Math.max(0, ...seams) / ordinary : Infinity,
  };
}
