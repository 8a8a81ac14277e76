// The game's sound, played off the main thread: the page posts each frame's mix here
// and the audio thread plays it from this queue, so a slow frame does not starve the
// speakers. Tells the page how much is queued and how often it ran dry.
'use strict';
class RingbotsOutput extends AudioWorkletProcessor {
  constructor() {
    super();
    this.chunks = [];  // interleaved stereo Float32Arrays
    this.offset = 0;
    this.queued = 0;  // frames
    this.started = false;
    this.dry = 0;  // quanta that found the queue empty after sound had started
    this.quanta = 0;
    this.port.onmessage = (e) => {
      this.chunks.push(e.data);
      this.queued += e.data.length / 2;
      this.started = true;
    };
  }

  process(inputs, outputs) {
    const left = outputs[0][0], right = outputs[0][1] || outputs[0][0];
    if (this.started && this.queued < left.length) ++this.dry;
    for (let i = 0; i < left.length; ++i) {
      const chunk = this.chunks[0];
      if (!chunk) {
        left[i] = right[i] = 0;
        continue;
      }
      left[i] = chunk[this.offset];
      right[i] = chunk[this.offset + 1];
      this.offset += 2;
      --this.queued;
      if (this.offset >= chunk.length) {
        this.chunks.shift();
        this.offset = 0;
      }
    }
    if (++this.quanta % 4 === 0) this.port.postMessage({ queued: this.queued, dry: this.dry });
    return true;
  }
}
registerProcessor('ringbots-output', RingbotsOutput);
