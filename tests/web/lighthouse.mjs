// The page's cumulative layout shift as Lighthouse 12 measures it, in its
// desktop run (1350 px wide) and its mobile run (a 412 px phone), in the
// browser the tests launch, over HTTP as a host serves the page.
import lighthouse from "lighthouse";
import desktop from "lighthouse/core/config/desktop-config.js";

export const runs = { desktop, mobile: undefined };

export async function layoutshift(browser, url, run) {
  const page = await browser.newPage();
  const r = await lighthouse(url, { output: "json", logLevel: "error", onlyCategories: ["performance"] },
    runs[run], page);
  await page.close();
  if (r.lhr.runtimeError) throw new Error(`lighthouse: ${r.lhr.runtimeError.message}`);
  return r.lhr.audits["cumulative-layout-shift"].numericValue;
}
